/*
 * Shakes its object along x and z with two tweens that run side by side, and keeps the anchors
 * found under the player seats disabled meanwhile. Start collects those anchors once, so a seat
 * added later is not covered.
 */
#include "gameplay/effects/camera_effect.h"

#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/widget.h"
#include "gameplay/seat/player_controller.h"

namespace sb {

void KyCameraEffect::Start() {
    for (const KyPlayerController* seat : World::Get().FindAll<KyPlayerController>()) {
        if (auto* anchor = seat->Object().GetInChildren<Anchor>()) gunContainers_.emplace_back(anchor);
    }
}

void KyCameraEffect::Shake() {
    // A second shake would start from a displaced position.
    if (isShaking_) return;
    SetShaking(true);
    const Spring spring{shakingAmplitude, shakingPeriod};
    Tween::Shake(*this, PosX(), shakingTime, spring, [this](float x) { SetPosX(x); });
    // Both tweens last shakingTime, so the end of this one stands for both.
    Tween::Shake(*this, PosZ(), shakingTime, spring, [this](float z) { SetPosZ(z); }).OnComplete([this] {
        SetShaking(false);
    });
}

void KyCameraEffect::SetShaking(bool shaking) {
    isShaking_ = shaking;
    for (const Ref<Anchor>& anchor : gunContainers_) anchor->SetEnabled(!shaking);
}

void KyCameraEffect::SetPosX(float x) {
    // Read afresh on each step, because the other tween changes z in the meantime.
    const Vec3 position = Object().Position();
    Object().SetPosition({x, position.y, position.z});
}

void KyCameraEffect::SetPosZ(float z) {
    const Vec3 position = Object().Position();
    Object().SetPosition({position.x, position.y, z});
}

}  // namespace sb
