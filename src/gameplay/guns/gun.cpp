/*
 * Aims a seat's turret, launches bullets and settles what they hit. A held trigger goes through
 * the cooldown and then the seat's gold before a bullet leaves; a shot for a seat played from
 * elsewhere skips the cooldown but still has to be paid. Each bullet calls back every frame, and
 * on a hit the gun recycles it, gathers the victims of the blast and passes them to the seat with
 * the bet the bullet carried. Setup must come before all of this, as it supplies the seat, the
 * record, the pools and the templates.
 */
#include "gameplay/guns/gun.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/render/animated_sprite.h"
#include "engine/resources.h"
#include "gameplay/audio/audio_manager.h"
#include "gameplay/audio/soundable_object.h"
#include "gameplay/fish/fish_manager.h"
#include "gameplay/guns/bullet.h"
#include "gameplay/guns/gun_manager.h"
#include "gameplay/seat/player_controller.h"

namespace sb {
namespace {

constexpr float kMaxYaw = 100;
constexpr float kTurnStepTime = 0.03f;

// In (-180, 180].
float Signed(float yaw) {
    return yaw > 180 ? yaw - 360 : yaw;
}

// In [0, 360).
float Unsigned(float yaw) {
    // A tiny negative yaw rounds to exactly 360 when 360 is added, and fmod then brings it to 0.
    return yaw < 0 ? std::fmod(yaw + 360, 360.0f) : yaw;
}

std::string_view FireSound(int gunID) {
    if (gunID <= 3) return "sound_fire01";
    return gunID <= 7 ? "sound_fire02" : "sound_fire03";
}

}  // namespace

void KyGun::Setup(KyPlayerController& seat, const ConfigGunRecord& configGun) {
    controller = seat;
    configGun_ = &configGun;
    soundable_ = Object().Get<SoundableObject>();
    gunAnchorTrans_ = seat.gunAnchor;
    bulletPool_ = Pool::Named("bullets");
    effectPool_ = Pool::Named("effects");
    aoePool_ = Pool::Named("aoe");
    // Lets the first shot go without waiting out a cooldown.
    lastTimeFiring_ = -configGun.cooldown;
    bulletPrefab_ = Resources::Get().LoadTemplate("Prefabs/Gun/" + configGun.bulletName);
    impactEffectPrefab_ = Resources::Get().LoadTemplate("Prefabs/Effect/" + configGun.impactEffectName);
}

void KyGun::SetManager(KyGunManager& manager) {
    manager_ = manager;
}

float KyGun::GetAngleRotateFromTarget(Vec3 target) const {
    // Taken into the frame of the turret's parent, so 0 is straight ahead for every seat. A target
    // directly to the right gives 90, one directly to the left 270.
    const Vec3 toward = Inverse(gunAnchorTrans_->Parent()->Rotation()) * (target - gunAnchorTrans_->Position());
    return Unsigned(std::atan2(toward.x, toward.z) * kRadToDeg);
}

void KyGun::SetTarget(Vec3 target) {
    // The clamp needs the signed form: 350 is -10 and stays in reach, while 200 is -160, stops at
    // -100 and is stored as 260.
    SetYaw(Unsigned(glm::clamp(Signed(GetAngleRotateFromTarget(target)), -kMaxYaw, kMaxYaw)));
}

void KyGun::SetYaw(float degrees) {
    angleRotate = degrees;
    gunAnchorTrans_->SetLocalRotation(AngleAxis(degrees, kUp));
}

void KyGun::SetState(GunState state) {
    state_ = state;
    // Setting Idle through here also drops a pull that no update has served yet, whereas
    // ReleaseTrigger leaves it standing.
    wasJustPulled_ = state == GunState::Firing;
}

void KyGun::Update() {
    // The exchange stands first so that the flag is always cleared. Behind the other test it would
    // be skipped while the trigger is held, and would cause one more attempt after release.
    if (std::exchange(wasJustPulled_, false) || state_ == GunState::Firing) FireBullet();
}

void KyGun::FireBullet() {
    if (Time::RealTime() - lastTimeFiring_ <= configGun_->cooldown) return;
    OnFireBullet();
    lastTimeFiring_ = Time::RealTime();
}

void KyGun::OnFireBullet() {
    // Read once, so that the price check, the bullet and the seat's report all use the same bet.
    const int bet = controller->GetCurrentBetMultiplier();
    if (controller->Gold() < bet * configGun_->bulletPrice) return;
    Shoot(bet, FireSound(Id()));
    controller->OnFireBullet(Id(), bet, configGun_->bulletPrice);
}

KyBullet& KyGun::Shoot(int betMultiplier, std::string_view sound) {
    if (!bulletPrefab_) throw std::runtime_error("No template for the bullet " + configGun_->bulletName);
    KyBullet& bullet = *bulletPool_->Spawn(*bulletPrefab_).Get<KyBullet>();
    bullet.Setup(*this, configGun_->bulletSpeed, configGun_->bulletAoe, betMultiplier);
    KyAudioManager::Instance().PlaySound(sound);
    barrelSprite->Play(0);
    return bullet;
}

bool KyGun::CheckBulletImpact(KyBullet& bullet) {
    Vec3 hitPt{0};
    KyFish* target = GetBulletHitTarget(bullet.PrevPos(), bullet.HeadPos(), hitPt);
    if (!target) return false;
    KyAudioManager::Instance().PlaySound(Id() == KyGameConstant::NUKE_GUN ? "sound_hit_nuke" : "sound_hit01");
    // Copied before the bullet goes back to the pool, where it may be set up for another shot.
    const int bet = bullet.BetMultiplier();
    CollectBullet(bullet);
    SpawnImpactEffects(hitPt);
    controller->CalculateHitRate(*this, CheckExplodeHitTargets(hitPt, *target), bet);
    return true;
}

void KyGun::CollectBullet(KyBullet& bullet) {
    bulletPool_->Despawn(bullet.Object());
}

KyFish* KyGun::GetBulletHitTarget(Vec3 bulletPosStart, Vec3 bulletPosEnd, Vec3& hitPt) const {
    for (KyFish& fish : KyFishManager::Instance().GetActiveFishes()) {
        // Dying fish are still in the live set, but bullets pass through them.
        if (fish.state != KyFishState::Swim) continue;
        if (fish.fastCollider->IsLineSegmentIntersect(bulletPosStart, bulletPosEnd, hitPt)) return &fish;
    }
    hitPt = Vec3(0);
    return nullptr;
}

std::vector<KyFish*> KyGun::CheckExplodeHitTargets(Vec3 impactPosition, KyFish& impactTarget) {
    impactTarget.OnBulletHit();
    std::vector<KyFish*> victims{&impactTarget};
    for (KyFish& fish : KyFishManager::Instance().GetActiveFishes()) {
        // The cap counts entries in the list, the direct target's included, so with maxHits 1 the
        // blast adds nobody. When more fish are in range than fit, slot order decides and not
        // distance.
        if (std::ssize(victims) >= configGun_->maxHits) break;
        if (fish.state != KyFishState::Swim) continue;
        if (!fish.fastCollider->IsSphereOverlapped(impactPosition, configGun_->bulletAoe)) continue;
        fish.OnBulletHit();
        victims.push_back(&fish);
    }
    return victims;
}

void KyGun::SpawnImpactEffects(Vec3 impactPosition) {
    if (!impactEffectPrefab_) return;
    effectPool_->Spawn(*impactEffectPrefab_, impactPosition).Get<KySimpleImpact>()->Setup(*this);
}

void KyGun::SetTargetAndShotDelay(float angle, bool isShot) {
    // Signed yaws make the turret turn by way of straight ahead: from 350 to 10 it goes from -10
    // to 10 and not the long way round. Raising the id makes a turn in progress give up at its
    // next step.
    StartRoutine(Turn(Signed(angleRotate), Signed(angle), isShot, ++idSmooth_));
}

Routine KyGun::Turn(float from, float to, bool isShot, int request) {
    for (float progress = 0; progress <= 0.99f;) {
        co_await Seconds(kTurnStepTime);
        if (request != idSmooth_) break;
        // Progress runs 0.25, 0.5, 0.75, 0.95, 1.05, so a turn from 0 to 40 shows 10, 20, 30, 38
        // and 42 before the last line settles it on 40, after five waits of 0.03 seconds.
        progress += progress < 0.6f ? 0.25f : progress < 0.8f ? 0.2f : 0.1f;
        SetYaw(from + (to - from) * progress);
    }
    if (isShot) ProcessLanFireBullet(to);
    // Only the newest request may set the final yaw; an older one would pull the turret off the
    // turn that replaced it.
    if (request == idSmooth_) SetYaw(to);
}

void KyGun::ProcessLanFireBullet(float angle) {
    const float before = angleRotate;
    // The muzzle hangs on the turret, so yaw and place must be set before the shot, which copies
    // the muzzle's pose into the bullet. Both are put back afterwards within the same call.
    SetYaw(angle);
    // A gun that was parked during its turn fires from the turret all the same, not from far below the table.
    const Vec3 place = Object().LocalPosition();
    Object().SetLocalPosition(Vec3(0));
    OnFireBullet();
    Object().SetLocalPosition(place);
    SetYaw(before);
}

}  // namespace sb
