#pragma once

#include <fmt/core.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/singleton.h"

namespace sb {

class ConfigString;
class Font;

// The text of that id in the player's language.
std::string Text(int id);

// The same, with the arguments put in for {0}, {1} and so on.
template <class... Args>
std::string Text(int id, const Args&... args) {
    return fmt::format(fmt::runtime(Text(id)), args...);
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

    Language currLang_ = Language::English;
    std::unique_ptr<ConfigString> configString_;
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
