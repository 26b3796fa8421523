/*
 * Shows the owner's final holdings and leaves for the main menu when the OK button is clicked.
 * Outstanding gold is paid before the first figures are read, and each later frame compares the
 * profile with what was last shown.
 */
#include "gameplay/table/multi_summary.h"

#include <algorithm>

#include "gameplay/table/multi_player_manager.h"
#include "gameplay/table/player_multi_controller.h"
#include "profile/player_profile.h"
#include "shell/scene_manager.h"
#include "ui/dialogs/gui_manager.h"
#include "ui/hud/gold_hud_panel.h"

namespace sb {

// Counts only the bets in BET_MULTIPLIERS, so a meter stored under another key is ignored. Keys
// are the bet as text: the meter for bet 5 is looked up under "5".
int UIMultiSummary::GetNumberPowerupGuns() {
    const KyPlayerProfile::Meters meters = KyPlayerProfile::Instance().Powerups().value_or(KyPlayerProfile::Meters());
    return static_cast<int>(std::ranges::count_if(KyGameConstant::BET_MULTIPLIERS, [&](int bet) {
        const auto meter = meters.find(std::to_string(bet));
        return meter != meters.end() && IsMeterFull(bet, meter->second);
    }));
}

void UIMultiSummary::OnBeginShow(const std::any& /*parameter*/) {
    // Must precede ShowFigures, or the gold shown at first would lack these winnings. Without a
    // table in the world there is nothing to pay.
    if (auto* table = World::Get().Find<KyMultiPlayerManager>()) table->PayUncollectedGold();
    ShowFigures();
    Burst({0, -15, 0});
}

void UIMultiSummary::Update() {
    const KyPlayerProfile& profile = KyPlayerProfile::Instance();
    if (profile.Gold() != shownGold_ || profile.Nuke() != shownNuke_ || profile.Lightning() != shownLightning_) {
        ShowFigures();
    }
}

void UIMultiSummary::ShowFigures() {
    const KyPlayerProfile& profile = KyPlayerProfile::Instance();
    // The values are kept as well as shown, so that Update redraws the labels only when one of
    // them differs.
    shownGold_ = profile.Gold();
    shownNuke_ = profile.Nuke();
    shownLightning_ = profile.Lightning();
    coin->SetText(FormatGold(shownGold_));
    nuke->SetText(std::to_string(shownNuke_));
    lightning->SetText(std::to_string(shownLightning_));
    powerup->SetText(std::to_string(GetNumberPowerupGuns()));
}

void UIMultiSummary::OnClick(GameObject& clicked) {
    if (clicked.Name() == "BtnOK") OnBtnOK();
}

void UIMultiSummary::OnBtnOK() {
    GuiManager::HidePanel(GuiManager::Instance().guiMultiSummary);
    SceneManager::Instance().BackToMM();
}

}  // namespace sb
