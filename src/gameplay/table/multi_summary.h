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

    Ref<Label> coin;
    Ref<Label> nuke;
    Ref<Label> lightning;
    Ref<Label> powerup;

private:
    static void OnBtnOK();
};

}  // namespace sb
