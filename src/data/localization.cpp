#include "data/localization.h"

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

    bool IsSet() const { return owner && read(); }
} vietnameseFlag;

// Each run of written "\n" between two pieces of text becomes one line break.
std::string BreakLines(std::string_view written) {
    std::string text;
    for (const std::string_view line : Split(written, "\\n")) {
        if (line.empty()) continue;
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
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

KyLocalization::KyLocalization() = default;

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
    if (configString_) return;
    configString_ = std::make_unique<ConfigString>();
    try {
        configString_->BeginLoadAppend();
        configString_->LoadFromAssetPath("Config/ConfigString");
        configString_->EndLoadAppend();
    } catch (const std::exception& error) {
        Log::Error("Load Config [{}] Error = {}", configString_->GetName(), error.what());
    }
}

std::string KyLocalization::GetString(int id) const {
    if (!configString_ || !configString_->IsLoaded()) return kNotLoaded;
    const ConfigStringItem* item = configString_->IsEmpty() ? nullptr : configString_->GetStringItem(id);
    if (!item) return fmt::format("({})", id);
    return BreakLines(vietnameseFlag.IsSet() ? item->vn : item->en);
}

void KyLocalization::LoadFonts() {
    Resources& resources = Resources::Get();
    for (Font* font : resources.Fonts()) fonts_[std::string(font->Name())] = font;
    for (const ConfigFontItem& row : FontRows()) {
        for (const std::string& name : {row.alias, row.en, row.vn, row.chn}) {
            if (!fonts_.contains(name)) fonts_[name] = resources.LoadFont(std::string(FONT_PREFAB_PATH) + name);
        }
    }
}

void KyLocalization::SetLocale(Language lang) {
    currLang_ = lang;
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
    if (font && replacement) font->SetReplacement(replacement);
}

void KyUILabelStringID::OnEnable() {
    if (const KyLocalization* localization = KyLocalization::Instance()) ShowText(*this, *localization);
}

}  // namespace sb
