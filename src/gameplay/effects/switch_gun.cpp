#include "gameplay/effects/switch_gun.h"

#include "engine/render/animated_sprite.h"
#include "gameplay/seat/player_controller.h"
#include "ui/hud/gun_hud_panel.h"

namespace sb {

void KySwitchGun::Setup(KyGunHudPanel& manager) {
    constexpr float kAhead = 1.5f;
    constexpr float kHeight = 0.1f;
    manager_ = manager;
    // Ahead as the seat sees it, whichever edge of the table that is at.
    const GameObject& anchor = *manager.controller->gunAnchor;
    const Vec3 place = anchor.Position() + anchor.Parent()->Forward() * kAhead;
    Object().SetPosition({place.x, kHeight, place.z});
    if (auto* sprite = Object().GetInChildren<AnimatedSprite>()) sprite->Play(0);
    After(lifeTime, [this] { manager_->DespawnSwitchGunEffect(Object()); });
}

}  // namespace sb
