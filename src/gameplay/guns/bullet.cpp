/*
 * Moves bullets and times the effects they leave. Every frame a bullet records where it was,
 * advances, and asks its gun whether that stretch hit something; the gun takes both bullets and
 * effects back into its pools.
 */
#include "gameplay/guns/bullet.h"

#include "engine/core/time.h"
#include "engine/render/animated_sprite.h"
#include "gameplay/guns/gun.h"
#include "shell/system.h"

namespace sb {

void KyBullet::Setup(KyGun& gun, float speed, float /*aoe*/, int betMultiplier) {
    Object().SetPosition(gun.barrelAnchor->Position()).SetRotation(gun.barrelAnchor->Rotation());
    speed_ = speed;
    betMultiplier_ = betMultiplier;
    gun_ = gun;
    if (particle) particle->DestroyImmediate();
}

void KyBullet::OnEnable() {
    // A pooled bullet would otherwise count its time out of use as flight, and leap ahead on its
    // first update.
    prevTime_ = Time::RealTime();
    elapsedTime_ = 0;
}

void KyBullet::Update() {
    elapsedTime_ += Time::DeltaTime();
    prevPos_ = Object().Position();
    const double now = Time::RealTime();
    const auto seconds = static_cast<float>(now - std::exchange(prevTime_, now));
    const Vec3 position = prevPos_ + Object().Forward() * speed_ * seconds;
    Object().SetPosition(position);
    // The hit test comes first because it already collects a bullet that hit; only a miss may be
    // collected here for leaving the table.
    if (!gun_->CheckBulletImpact(*this) && !KySystem::Instance().IsInBounds(position)) gun_->CollectBullet(*this);
}

void GunEffect::Setup(KyGun& gun) {
    gun_ = gun;
    if (auto* sprite = Object().GetInChildren<AnimatedSprite>()) sprite->Play(0);
    // The member pointer chosen by the subclass decides which of the gun's pools the effect
    // returns to.
    After(lifeTime, [this] { (*gun_.*despawn_)(Object()); });
}

KySimpleImpact::KySimpleImpact() : GunEffect(0.25f, &KyGun::DespawnImpactEffect) {}

KyAOE::KyAOE() : GunEffect(0.5f, &KyGun::DespawnAOEEffect) {}

KyLightning::KyLightning() : GunEffect(0.5f, &KyGun::DespawnImpactEffect) {}

}  // namespace sb
