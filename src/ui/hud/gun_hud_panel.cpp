/*
 * Turns clicks on a seat's gun controls into calls on its controller, and shows the bet, the shot
 * price and the power-up meter. Init must run before a gun is stepped to or a switch effect
 * spawned, since it fetches the gun list, the pool and the template. UpdateUI reads bet and gun
 * afresh from the controller, so it has to follow a gun change.
 */
#include "ui/hud/gun_hud_panel.h"

#include <algorithm>

#include "data/config_manager.h"
#include "engine/physics/collider.h"
#include "engine/resources.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "gameplay/effects/switch_gun.h"
#include "gameplay/guns/gun.h"
#include "gameplay/seat/player_controller.h"
#include "shell/system.h"
#include "ui/hud/gun_price_tag.h"

namespace sb {

void KyGunHudPanel::Init() {
    listGuns_ = ConfigManager::configGun->Records();
    gunEffectPool_ = Pool::Named("guneffects");
    effSwitchGunPrefab_ = Resources::Get().LoadTemplate("Prefabs/Effect/id_eff_switch_gun");
}

void KyGunHudPanel::UpdateUI() {
    SetBetLabel(controller->GetCurrentBetMultiplier());
    if (priceTag) priceTag->Show(controller->currentGun ? controller->currentGun->ConfigGun() : nullptr);
}

void KyGunHudPanel::SetBetLabel(int betMultiplier) {
    if (betLabel) betLabel->SetText("X " + std::to_string(betMultiplier));
}

void KyGunHudPanel::TurnBetLabel() {
    SetBetLabel(controller->TurnBetMultiplier());
}

void KyGunHudPanel::SetBetEnabled(bool enabled) {
    Sprite* sprite = bet ? bet->GetInChildren<Sprite>(Inactive::Include) : nullptr;
    if (!sprite) return;
    const bool isSingle = KySystem::GetCurrentPlayerMode() == KyPlayerMode::Single;
    // The name is put together from mode and state: a disabled bet outside single player gives
    // "multi_multiplier_btn_dis".
    sprite->SetSprite(std::string(isSingle ? "gun_multiplier" : "multi_multiplier_btn") + (enabled ? "" : "_dis"));
    sprite->MakePixelPerfect();
    if (auto* collider = bet->Get<Collider>()) collider->SetEnabled(enabled);
}

void KyGunHudPanel::SelectGun(int step) {
    if (!controller->currentGun) return;
    const auto current = std::ranges::find(listGuns_, controller->currentGun->Id(), &ConfigGunRecord::id);
    if (current == listGuns_.end()) return;
    const auto count = std::ssize(listGuns_);
    auto index = current - listGuns_.begin();
    // Special guns are passed over. The bound ends the search in a list without normal guns; the
    // last try is the current gun itself.
    for (int tried = 0; tried < count; ++tried) {
        // Adding the count keeps the left side from going negative: with five guns, a step of -1
        // from index 0 gives (0 - 1 + 5) % 5 = 4.
        index = (index + step + count) % count;
        const int id = listGuns_[static_cast<std::size_t>(index)].id;
        if (!IsSpecialGun(id)) return controller->SetCurrentGun(id);
    }
}

void KyGunHudPanel::UpdatePowerupBar(std::int64_t current, int total) {
    if (!progressBar) return;
    // Testing for zero first avoids 0 / 0 when the total is zero too. With 50 of 200 the share is
    // 0.25, and a progressBarMax of 0.2 makes the fill 0.05.
    const float share = current == 0 ? 0 : Clamp01(static_cast<float>(current) / static_cast<float>(total));
    progressBar->fillAmount = share * progressBarMax;
}

void KyGunHudPanel::SpawnSwitchGunEffect() {
    gunEffectPool_->Spawn(*effSwitchGunPrefab_).Get<KySwitchGun>()->Setup(*this);
}

void KyGunHudPanel::DespawnSwitchGunEffect(GameObject& effect) {
    gunEffectPool_->Despawn(effect);
}

void KyGunHudPanel::OnClick(GameObject& clicked) {
    const std::string& name = clicked.Name();
    if (name == "DecBtn") {
        SelectPrevGun();
        UpdateUI();
    } else if (name == "IncBtn") {
        SelectNextGun();
        UpdateUI();
    } else if (name == "BetBtn") {
        // The price needs no refresh here, because a tag with a seat follows the bet in its own
        // Update.
        TurnBetLabel();
    } else if (name == "SkillBtn") {
        controller->OnSkillButton();
    }
}

}  // namespace sb
