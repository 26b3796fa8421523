#pragma once

#include <string_view>
#include <vector>

#include "data/config_records.h"
#include "engine/scene/pool.h"

namespace sb {

class AnimatedSprite;
class KyBullet;
class KyFish;
class KyGunManager;
class KyPlayerController;
class SoundableObject;

// The lightning, the nuke and the power-up gun.
constexpr bool IsSpecialGun(int gunID) {
    return gunID > 100;
}

enum class GunState { Idle, Firing };

// A gun on a seat's turret. It aims, fires while its trigger is held and the seat can pay, finds what its bullets hit
// and hands the victims to the seat.
class KyGun : public Component {
public:
    virtual void Setup(KyPlayerController& seat, const ConfigGunRecord& configGun);
    // Turns toward a point of the world, at most 100 degrees from straight ahead.
    virtual void SetTarget(Vec3 target);
    // One shot now, whatever the cooldown, if it can be paid.
    virtual void OnFireBullet();
    // The first swimming fish in the live set's order that the bullet touches on this stretch, or null.
    virtual KyFish* GetBulletHitTarget(Vec3 bulletPosStart, Vec3 bulletPosEnd, Vec3& hitPt) const;
    // Flashes and lists the target, then the fish in the blast. The target is usually one of those, and so listed
    // twice.
    virtual std::vector<KyFish*> CheckExplodeHitTargets(Vec3 impactPosition, KyFish& impactTarget);
    virtual void SpawnImpactEffects(Vec3 impactPosition);

    const ConfigGunRecord* ConfigGun() const { return configGun_; }
    int Id() const { return configGun_->id; }
    void SetManager(KyGunManager& manager);

    GunState State() const { return state_; }
    void SetState(GunState state);
    // A trigger that is let go within the same frame still counts as held for that frame.
    void PullTrigger() { SetState(GunState::Firing); }
    void ReleaseTrigger() { state_ = GunState::Idle; }
    // One shot, if the cooldown has passed. It is spent even when no bullet leaves.
    void FireBullet();

    // Settles the bullet's last move; true when it hit.
    bool CheckBulletImpact(KyBullet& bullet);
    void CollectBullet(KyBullet& bullet);
    void DespawnImpactEffect(GameObject& effect) { effectPool_->Despawn(effect); }
    void DespawnAOEEffect(GameObject& effect) { aoePool_->Despawn(effect); }

    // The yaw in [0, 360) that points at the target, within reach or not.
    float GetAngleRotateFromTarget(Vec3 target) const;
    // For a seat played from elsewhere: turns smoothly to the yaw and, if asked, fires there. A newer request takes the
    // turn over, and the older one then fires at once.
    void SetTargetAndShotDelay(float angle, bool isShot);
    // Fires at that yaw without being seen to turn.
    void ProcessLanFireBullet(float angle);

    void Update() override;

    Ref<KyPlayerController> controller;
    // Where bullets leave, along its forward axis.
    Ref<GameObject> barrelAnchor;
    // Its first animation plays at each shot.
    Ref<AnimatedSprite> barrelSprite;
    // The turret's yaw in degrees.
    float angleRotate = 0;

protected:
    // Puts a bullet in flight, with the sound and recoil of a shot.
    KyBullet& Shoot(int betMultiplier, std::string_view sound);

    const Template* impactEffectPrefab_ = nullptr;

private:
    Routine Turn(float from, float to, bool isShot, int request);
    void SetYaw(float degrees);

    GunState state_ = GunState::Idle;
    bool wasJustPulled_ = false;
    const ConfigGunRecord* configGun_ = nullptr;
    double lastTimeFiring_ = 0;
    const Template* bulletPrefab_ = nullptr;
    Ref<Pool> bulletPool_;
    Ref<Pool> effectPool_;
    Ref<Pool> aoePool_;
    Ref<SoundableObject> soundable_;
    Ref<KyGunManager> manager_;
    Ref<GameObject> gunAnchorTrans_;
    int idSmooth_ = 0;
};

// Marks an object as one that steers a gun.
class KyGunController final : public Component {};

}  // namespace sb
