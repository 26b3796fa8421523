#pragma once

#include <array>

#include "data/localization.h"
#include "engine/ui/sprite.h"
#include "ui/menus/slide_menu.h"

namespace sb {

// The main menu's language drop-down: the flag of the language in use, with the other two under it.
class KyLanguageSelection final : public SlideMenu {
public:
    using Language = KyLocalization::Language;

    void Start() override;
    void OnClick(GameObject& clicked) override;

    // Applies the language in use, and shows the flags accordingly.
    void Initial();
    void Show() { Toggle(); }

    // For the buttons.
    void OnChangeLanquage() { Show(); }
    void OnLanquage1();
    void OnLanquage2() { Choose(chooseLanquage_[1]); }
    void OnLanguageSelection(Language /*language*/) {}

    // Optional.
    Ref<Sprite> iconLanguage;
    std::array<Ref<Sprite>, 2> languageNew;

private:
    void Choose(Language language);

    std::array<Language, 2> chooseLanquage_{};
};

}  // namespace sb
