/*
 * Shows which skills a seat can use, gives collectibles a place to fly to, and passes a clicked
 * skill to the controller as a gun choice. GetTargetPos and OnReachTarget both ask ButtonFor,
 * which answers by whether the skills are folded at that moment. Stock counts come in through the
 * setters, or are read from the controller when a collectible arrives.
 */
#include "ui/hud/skill_panel.h"

#include "engine/physics/collider.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "gameplay/seat/player_controller.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/hud/gun_hud_panel.h"
#include "ui/hud/punch.h"

namespace sb {
namespace {

constexpr float kPunchStartScale = 0.8f;

void SetAvailable(GameObject& button, bool available) {
    if (available) {
        UIHelper::EnableWidget(button);
    } else {
        UIHelper::DisableWidget(button);
    }
}

void ShowStock(GameObject& button, Label& label, int counter) {
    // At zero the button turns transparent and its colliders go off, while the label keeps its old
    // text. Any other count brings both back.
    SetAvailable(button, counter != 0);
    if (counter != 0) label.SetText(std::to_string(counter));
}

}  // namespace

void KySkillPanel::SetLightningGun(int counter) {
    ShowStock(*lightning, *lightningCounter, counter);
}

void KySkillPanel::SetNukeGun(int counter) {
    ShowStock(*nuke, *nukeCounter, counter);
}

void KySkillPanel::SetPowerupGun(bool enable) {
    SetAvailable(*powerup, enable);
}

void KySkillPanel::EnableSkillButton(bool enable) {
    if (!skillBtn) return;
    skillBtn->Get<Collider>()->SetEnabled(enable);
    skillBtn->GetInChildren<Sprite>(Inactive::Include)
        ->SetSprite(enable ? "multi_showskill_btn" : "multi_showskill_btn_dis");
}

GameObject* KySkillPanel::ButtonFor(std::string_view type) const {
    // While the skills are folded their own buttons do not serve as targets, so the one skill
    // button stands in for every type.
    if (controller->AreSkillsFolded()) return skillBtn;
    if (type == CollectibleType::kLightning) return lightning;
    return type == CollectibleType::kNuke ? nuke.Get() : nullptr;
}

Vec3 KySkillPanel::GetTargetPos(std::string_view type) const {
    const GameObject* button = ButtonFor(type);
    // A type without a button flies to the panel's own position.
    return (button ? *button : Object()).Position();
}

void KySkillPanel::OnReachTarget(std::string_view type) {
    GameObject* button = ButtonFor(type);
    if (!button) return;
    // Each button has its own tween, since Punch kills the one it is given: a nuke that arrives
    // must not cut short the spring of the lightning button.
    Ref<Tween>& running = button == skillBtn ? skillOverTween_ : button == nuke ? nukeOverTween_ : lightningOverTween_;
    Punch(*this, running, *button, kPunchStartScale);
    // The stock is refreshed even when the folded button took the punch, so the count is right
    // once the skills unfold.
    if (type == CollectibleType::kLightning) SetLightningGun(controller->Lightning());
    if (type == CollectibleType::kNuke) SetNukeGun(controller->Nuke());
}

void KySkillPanel::OnClick(GameObject& clicked) {
    const std::string& name = clicked.Name();
    if (name == "Powerup") {
        Choose(KyGameConstant::POWERUP_GUN);
    } else if (name == "Nuke") {
        Choose(KyGameConstant::NUKE_GUN);
    } else if (name == "Lightning") {
        Choose(KyGameConstant::LIGHTNING_GUN);
    }
}

void KySkillPanel::Choose(int gunID) {
    // A seat in the middle of a swap ignores the choice, and must not be left with a normal gun and a dead bet button.
    if (!controller->IsSwappingGun()) {
        controller->SetCurrentGun(gunID);
        controller->gunHudPanel->DisableBet();
    }
    // This runs for an ignored choice as well.
    controller->OnSkillChosen();
}

}  // namespace sb
