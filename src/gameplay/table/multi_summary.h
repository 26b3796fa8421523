#pragma once

#include "ui/notices/notices.h"

namespace sb {

// Closes the shared table: shows what the owner now has, and goes back to the main menu.
class UIMultiSummary final : public SparklingNotice {
public:
    UIMultiSummary() : SparklingNotice("Prefabs/Effect/id_eff_magic_spoof") {}

    // How many bets have a full meter in the profile.
    static int GetNumberPowerupGuns();

    void OnBeginShow(const std::any& parameter) override;
    void OnClick(GameObject& clicked) override;
    // A bullet still in flight as the table closed may yet catch a fish: the figures follow what it pays.
    void Update() override;

    Ref<Label> coin;
    Ref<Label> nuke;
    Ref<Label> lightning;
    Ref<Label> powerup;

private:
    static void OnBtnOK();
    void ShowFigures();

    int shownGold_ = 0;
    int shownNuke_ = 0;
    int shownLightning_ = 0;
};

}  // namespace sb
