/*
 * Turns string ids into the text shown on labels and points font aliases at each language's fonts.
 * Awake loads the string table once and checks its texts, keeping substitutes for the faulty ones,
 * and GetString then picks by the Vietnamese flag between a row's two texts or their substitutes.
 * The flag is shared by the whole file and is independent of the locale, which decides the fonts
 * alone. LoadFonts has to run before SetLocale, since a font that was not collected is not
 * switched.
 */
#include "data/localization.h"

#include <algorithm>
#include <optional>

#include "data/config_manager.h"
#include "engine/core/log.h"
#include "engine/render/font.h"
#include "engine/resources.h"
#include "engine/ui/label.h"
#include "framework/parse.h"

namespace sb {
namespace {

using Language = KyLocalization::Language;

constexpr char kNotLoaded[] = "@error: config not loaded@";
constexpr char kEnglishName[] = "English";
constexpr char kVietnameseName[] = "Tiếng Việt";
constexpr char kChineseName[] = "汉语";

// Lapses with its owner, so nothing of it outlives an engine.
struct VietnameseFlag {
    Ref<Component> owner;
    std::function<bool()> read;

    // The owner is tested first, so the reader is not called after the owner is gone, nor before
    // one is set, when calling the empty function would throw.
    bool IsSet() const { return owner && read(); }
} vietnameseFlag;

// Each run of written "\n" between two pieces of text becomes one line break.
std::string BreakLines(std::string_view written) {
    std::string text;
    // The separator is a backslash followed by the letter n, as typed in the table, not a line
    // break character.
    for (const std::string_view line : Split(written, "\\n")) {
        // Skipping empty pieces is what merges a run of breaks, and it also drops those at either
        // end of the text.
        if (line.empty()) continue;
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

// Ten times the longest the game has; past it a label would take seconds to lay out.
constexpr std::size_t kLongestTextBytes = 1024;

// The values of each text that is filled in; every other text takes none.
template <std::size_t Values>
constexpr std::pair<int, std::size_t> ValuesOf(FilledText<Values> text) {
    return {text.id, Values};
}
// A text declared as filled in has to be listed here as well: an id that is absent counts as
// taking no values, so its "{0}" would be judged a fault and the text replaced.
constexpr std::array kFilledTexts{ValuesOf(kPaymentDoneText), ValuesOf(kLuckyGoldText),
                                  ValuesOf(kVideoRewardText), ValuesOf(kUnsavedProgressText),
                                  ValuesOf(kNameTakenText),   ValuesOf(kNameOfNoticesText),
                                  ValuesOf(kHeldBackText)};

std::size_t ValuesOf(int id) {
    const auto* filled = std::ranges::find(kFilledTexts, id, &std::pair<int, std::size_t>::first);
    return filled == kFilledTexts.end() ? 0 : filled->second;
}

// The number of a place that is filled, "{0}" to "{9}", or nothing.
std::optional<std::size_t> PlaceNumber(std::string_view text) {
    if (text.size() != 3 || text[0] != '{' || text[2] != '}' || text[1] < '0' || text[1] > '9') return std::nullopt;
    return static_cast<std::size_t>(text[1] - '0');
}

// Why a text of the string table cannot be shown as it stands, or nothing. A brace opens one of the places that its
// callers fill, so that no text can have them lay out endless padding or look for a value that is not there.
std::optional<std::string> FaultOf(std::string_view text, std::size_t values) {
    // With two values, "{0}" and "{1}" pass, while "{2}", "{}" and "{0:9}" are faults.
    if (text.size() > kLongestTextBytes)
        return fmt::format("it is {} bytes long, more than {}", text.size(), kLongestTextBytes);
    for (std::size_t at = text.find_first_of("{}"); at != std::string_view::npos; at = text.find_first_of("{}", at)) {
        // A closing brace met here has no opening one, and an opening brace may lack its end.
        // Either way the place is that single character, which PlaceNumber rejects.
        const std::size_t end = text[at] == '{' ? text.find('}', at) : at;
        const std::string_view place = text.substr(at, end == std::string_view::npos ? 1 : end - at + 1);
        if (const std::optional<std::size_t> number = PlaceNumber(place); !number || *number >= values) {
            return fmt::format("the game fills no \"{}\" in it", place);
        }
        at += place.size();
    }
    return std::nullopt;
}

std::span<const ConfigFontItem> FontRows() {
    if (!ConfigManager::configFont) return {};
    return ConfigManager::configFont->Records();
}

std::string_view FontName(const ConfigFontItem& row, Language lang) {
    switch (lang) {
        case Language::English: return row.en;
        case Language::Vietnamese: return row.vn;
        case Language::Chinese: return row.chn;
    }
    return {};
}

void ShowText(const KyUILabelStringID& source, const KyLocalization& localization) {
    if (Label* label = source.Object().Get<Label>()) label->SetText(localization.GetString(source.stringID));
}

}  // namespace

std::string Text(int id) {
    const KyLocalization* localization = KyLocalization::Instance();
    return localization ? localization->GetString(id) : kNotLoaded;
}

// Goes through the text once and does not look again at what it has put in, so a value that itself
// contains "{0}" appears literally. A place without a value is copied character by character.
std::string FillText(std::string_view text, std::span<const std::string> values) {
    std::string filled;
    for (std::size_t at = 0; at < text.size();) {
        const std::optional<std::size_t> number = PlaceNumber(text.substr(at, 3));
        if (number && *number < values.size()) {
            filled += values[*number];
            at += 3;
        } else {
            filled += text[at++];
        }
    }
    return filled;
}

KyLocalization::KyLocalization() = default;

// Defined here, where ConfigString is a complete type; the header only declares it, and the
// unique_ptr needs the whole type to delete it.
KyLocalization::~KyLocalization() = default;

void KyLocalization::FollowVietnameseFlag(Component& owner, std::function<bool()> isVietnamese) {
    vietnameseFlag = {owner, std::move(isVietnamese)};
}

Language KyLocalization::GetLanguage(std::string_view displayName) {
    if (displayName == kVietnameseName) return Language::Vietnamese;
    return displayName == kChineseName ? Language::Chinese : Language::English;
}

std::string KyLocalization::GetName(Language lang) {
    if (lang == Language::Vietnamese) return kVietnameseName;
    return lang == Language::Chinese ? kChineseName : kEnglishName;
}

void KyLocalization::Awake() {
    ManualSingletonMono::Awake();
    LoadDataString();
}

void KyLocalization::LoadDataString() {
    // Set before the load is tried, so a failed load is not repeated by a later call, and
    // GetString then gives the not-loaded text.
    if (configString_) return;
    configString_ = std::make_unique<ConfigString>();
    try {
        configString_->BeginLoadAppend();
        configString_->LoadFromAssetPath("Config/ConfigString");
        configString_->EndLoadAppend();
    } catch (const std::exception& error) {
        Log::Error("Load Config [{}] Error = {}", configString_->GetName(), error.what());
    }
    // Waits for the finished load because the substitutes are keyed by the addresses of the rows,
    // which must not move afterwards.
    if (configString_->IsLoaded()) ReplaceFaultyTexts();
}

void KyLocalization::ReplaceFaultyTexts() {
    constexpr std::array<std::string_view, 2> kLanguages{"English", "Vietnamese"};
    for (const ConfigStringItem& row : configString_->Records()) {
        const std::size_t values = ValuesOf(row.id);
        const std::array texts{&row.en, &row.vn};
        const std::array faults{FaultOf(row.en, values), FaultOf(row.vn, values)};
        if (!faults[0] && !faults[1]) continue;
        // A row with one faulty text gets an entry for both languages, since GetString reads the
        // entry instead of the row.
        std::array<std::string, 2>& replaced = replacedTexts_[&row];
        for (std::size_t lang = 0; lang < texts.size(); ++lang) {
            // Swaps the two positions: 0 gives 1, and 1 gives 0.
            const std::size_t other = 1 - lang;
            if (!faults[lang]) {
                replaced[lang] = *texts[lang];
            } else if (!faults[other]) {
                replaced[lang] = *texts[other];
                Log::Error("Config/ConfigString.tsv: the {} text of {} gives way to the {}: {}", kLanguages[lang],
                           row.id, kLanguages[other], *faults[lang]);
            } else {
                replaced[lang] = fmt::format("({})", row.id);
                Log::Error("Config/ConfigString.tsv: the {} text of {} gives way to its id: {}", kLanguages[lang],
                           row.id, *faults[lang]);
            }
        }
    }
}

std::string KyLocalization::GetString(int id) const {
    if (!configString_ || !configString_->IsLoaded()) return kNotLoaded;
    // A lookup in an empty table throws, so an empty one is treated here as not knowing the id.
    const ConfigStringItem* item = configString_->IsEmpty() ? nullptr : configString_->GetStringItem(id);
    if (!item) return fmt::format("({})", id);
    const bool isVietnamese = vietnameseFlag.IsSet();
    if (const auto replaced = replacedTexts_.find(item); replaced != replacedTexts_.end()) {
        return BreakLines(replaced->second[isVietnamese ? 1 : 0]);
    }
    return BreakLines(isVietnamese ? item->vn : item->en);
}

void KyLocalization::LoadFonts() {
    Resources& resources = Resources::Get();
    for (Font* font : resources.Fonts()) fonts_[std::string(font->Name())] = font;
    for (const ConfigFontItem& row : FontRows()) {
        for (const std::string& name : {row.alias, row.en, row.vn, row.chn}) {
            // Tests for the name, not for a font, so a name whose font came back null is not tried
            // again for the next row that uses it.
            if (!fonts_.contains(name)) fonts_[name] = resources.LoadFont(std::string(FONT_PREFAB_PATH) + name);
        }
    }
}

void KyLocalization::SetLocale(Language lang) {
    currLang_ = lang;
    // Labels are refreshed as well, but their language still comes from the flag: choosing Chinese
    // changes the fonts and leaves the texts English or Vietnamese.
    for (const ConfigFontItem& row : FontRows()) ReplaceFont(row.alias, FindFont(FontName(row, lang)));
    for (const KyUILabelStringID* source : World::Get().FindAll<KyUILabelStringID>()) ShowText(*source, *this);
}

void KyLocalization::RestoreFontReferences() {
    for (const auto& [alias, original] : origFontRefs_) ReplaceFont(alias, original);
}

Font* KyLocalization::FindFont(std::string_view name) const {
    const auto found = fonts_.find(name);
    return found == fonts_.end() ? nullptr : found->second;
}

void KyLocalization::ReplaceFont(std::string_view alias, Font* replacement) {
    Font* font = FindFont(alias);
    // When either font is missing, the alias keeps what it showed before.
    if (font && replacement) font->SetReplacement(replacement);
}

// Covers labels that were inactive when the locale was last set. With no localization present, the
// label keeps its own text.
void KyUILabelStringID::OnEnable() {
    if (const KyLocalization* localization = KyLocalization::Instance()) ShowText(*this, *localization);
}

}  // namespace sb
