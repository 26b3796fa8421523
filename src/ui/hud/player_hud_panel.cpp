/*
 * Writes the seat's level to a label and its experience to a bar.
 */
#include "ui/hud/player_hud_panel.h"

#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "gameplay/seat/player_controller.h"

namespace sb {

void KyPlayerHudPanel::UpdateUI() {
    levelLabel->SetText(std::to_string(controller->Level()));
}

void KyPlayerHudPanel::UpdateXPProgress(int current, int total) {
    // Without a positive total the bar is full, which also avoids dividing by zero.
    progressBar->fillAmount = total > 0 ? Clamp01(static_cast<float>(current) / static_cast<float>(total)) : 1;
}

}  // namespace sb
