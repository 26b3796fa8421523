#pragma once

#include <fmt/format.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/singleton.h"

namespace sb {

class ConfigString;
struct ConfigStringItem;
class Font;

// A text that the game fills in with so many values, put in for {0}, {1} and so on.
template <std::size_t Values>
struct FilledText {
    // Named like any other string id: `kPaymentDoneText = 10005`.
    constexpr FilledText(int stringID) : id(stringID) {}

    int id;
};

// Every text that is filled in: the string table is checked against these as it loads, and any other brace in any
// text is a fault.
inline constexpr FilledText<2> kPaymentDoneText = 10005;
inline constexpr FilledText<1> kLuckyGoldText = 10007;
inline constexpr FilledText<1> kVideoRewardText = 10017;
inline constexpr FilledText<1> kUnsavedProgressText = 2011;
inline constexpr FilledText<2> kNameTakenText = 25040;
inline constexpr FilledText<2> kNameOfNoticesText = 25041;
inline constexpr FilledText<1> kHeldBackText = 25030;

// The text of that id in the player's language.
std::string Text(int id);

// Puts each value in for its {0}, {1} and so on, and leaves the rest of the text as it is.
std::string FillText(std::string_view text, std::span<const std::string> values);

template <std::size_t Values, class... Args>
requires(sizeof...(Args) == Values) std::string Text(FilledText<Values> text, const Args&... args) {
    const std::array<std::string, Values> values{fmt::to_string(args)...};
    return FillText(Text(text.id), values);
}

// The string table and each language's fonts. Texts follow the application's Vietnamese flag; fonts follow the locale.
class KyLocalization : public ManualSingletonMono<KyLocalization> {
public:
    enum class Language { English, Vietnamese, Chinese };

    static constexpr std::array languages{Language::English, Language::Chinese, Language::Vietnamese};
    static constexpr std::string_view FONT_PREFAB_PATH = "Prefabs/Font/";

    KyLocalization();
    ~KyLocalization() override;

    // Whoever keeps the Vietnamese flag hands in a way to read it, before or after this component is made. Texts are
    // English until then, and again once `owner` is gone.
    static void FollowVietnameseFlag(Component& owner, std::function<bool()> isVietnamese);

    // A language by the name it calls itself, and back. Any other name is English.
    static Language GetLanguage(std::string_view displayName);
    static std::string GetName(Language lang);

    void Awake() override;

    void LoadDataString();
    // An unknown id gives "(id)".
    std::string GetString(int id) const;

    // Needs ConfigManager's font table.
    void LoadFonts();
    // Switches the fonts, and gives every active KyUILabelStringID its text anew.
    void SetLocale(Language lang);
    void SetLocale(std::string_view displayName) { SetLocale(GetLanguage(displayName)); }
    Language CurrLang() const { return currLang_; }
    void RestoreFontReferences();

private:
    using FontsByName = std::map<std::string, Font*, std::less<>>;

    Font* FindFont(std::string_view name) const;
    void ReplaceFont(std::string_view alias, Font* replacement);

    // Puts the other language's text, or the id, in place of a text that the game could not show as it is.
    void ReplaceFaultyTexts();

    Language currLang_ = Language::English;
    std::unique_ptr<ConfigString> configString_;
    // English, then Vietnamese, for the rows that have a faulty text.
    std::unordered_map<const ConfigStringItem*, std::array<std::string, 2>> replacedTexts_;
    FontsByName fonts_;  // null for a name that has no font
    FontsByName origFontRefs_;
};

// Gives the label on its object the text of a string id, whenever it is enabled or the locale is set.
class KyUILabelStringID : public Component {
public:
    explicit KyUILabelStringID(int id = 0) : stringID(id) {}

    void OnEnable() override;

    int stringID;
};

}  // namespace sb
