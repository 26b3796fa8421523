#include "gameplay/table/multi_summary.h"

#include <algorithm>

#include "gameplay/table/multi_player_manager.h"
#include "gameplay/table/player_multi_controller.h"
#include "profile/player_profile.h"
#include "shell/scene_manager.h"
#include "ui/dialogs/gui_manager.h"
#include "ui/hud/gold_hud_panel.h"

namespace sb {

int UIMultiSummary::GetNumberPowerupGuns() {
    const KyPlayerProfile::Meters meters = KyPlayerProfile::Instance().Powerups().value_or(KyPlayerProfile::Meters());
    return static_cast<int>(std::ranges::count_if(KyGameConstant::BET_MULTIPLIERS, [&](int bet) {
        const auto meter = meters.find(std::to_string(bet));
        return meter != meters.end() && IsMeterFull(bet, meter->second);
    }));
}

void UIMultiSummary::OnBeginShow(const std::any& /*parameter*/) {
    if (auto* table = World::Get().Find<KyMultiPlayerManager>()) table->PayUncollectedGold();
    const KyPlayerProfile& profile = KyPlayerProfile::Instance();
    coin->SetText(FormatGold(profile.Gold()));
    nuke->SetText(std::to_string(profile.Nuke()));
    lightning->SetText(std::to_string(profile.Lightning()));
    powerup->SetText(std::to_string(GetNumberPowerupGuns()));
    Burst({0, -15, 0});
}

void UIMultiSummary::OnClick(GameObject& clicked) {
    if (clicked.Name() == "BtnOK") OnBtnOK();
}

void UIMultiSummary::OnBtnOK() {
    GuiManager::HidePanel(GuiManager::Instance().guiMultiSummary);
    SceneManager::Instance().BackToMM();
}

}  // namespace sb
