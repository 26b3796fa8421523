#include "ui/menus/language_selection.h"

#include "engine/core/log.h"
#include "shell/system.h"

namespace sb {
namespace {

using Language = KyLocalization::Language;

// In the order of the enumeration, whose values are also the stored numbers.
struct Flag {
    Language language;
    const char* name;
    const char* sprite;
};
constexpr std::array<Flag, 3> kFlags{{
    {Language::English, "English", "menu_english"},
    {Language::Vietnamese, "Vietnamese", "menu_vietnamese"},
    {Language::Chinese, "Chinese", "menu_chinese"},
}};

const Flag& FlagOf(Language language) {
    return kFlags.at(static_cast<std::size_t>(language));
}

}  // namespace

void KyLanguageSelection::Start() {
    SlideMenu::Start();
    KySystem::Instance().languageChanged.Connect(*this, [this] { Initial(); });
    Initial();
}

void KyLanguageSelection::OnClick(GameObject& clicked) {
    if (&clicked == outerArea) Hide();
}

void KyLanguageSelection::Initial() {
    const Language current = KySystem::Instance().LanguageInUse();
    if (KyLocalization* localization = KyLocalization::Instance()) localization->SetLocale(current);
    if (iconLanguage) iconLanguage->SetSprite(FlagOf(current).sprite);

    std::size_t place = 0;
    for (const Flag& flag : kFlags) {
        if (flag.language == current) continue;
        chooseLanquage_[place] = flag.language;
        languageNew[place++]->SetSprite(flag.sprite);
    }
}

void KyLanguageSelection::OnLanquage1() {
    Log::Error("{}", FlagOf(chooseLanquage_[0]).name);
    Choose(chooseLanquage_[0]);
}

void KyLanguageSelection::Choose(Language language) {
    // The flags change places with a pick, so the second half of a double tap would undo it.
    if (IsClosing()) return;
    KySystem::Instance().PickLanguage(language);
    Show();
}

}  // namespace sb
