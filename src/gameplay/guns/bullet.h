#pragma once

#include "engine/scene/game_object.h"

// What a gun sends out: its bullets, and the effects they leave.
namespace sb {

class KyGun;

// Flies straight, by real time, until its gun finds that it has hit or it leaves the table.
class KyBullet final : public Component {
public:
    explicit KyBullet(float headDistance = 0) : size(headDistance) {}

    // Starts at the gun's muzzle. The blast's radius is the gun's affair, and is not kept.
    void Setup(KyGun& gun, float speed, float aoe, int betMultiplier);

    // The bet at the moment it was fired.
    int BetMultiplier() const { return betMultiplier_; }
    // Seconds in flight.
    float ElapsedTime() const { return elapsedTime_; }
    // The stretch it has just swept runs between these two.
    Vec3 PrevPos() const { return prevPos_; }
    Vec3 HeadPos() const { return Object().Position() + Object().Forward() * size; }

    void OnEnable() override;
    void Update() override;

    // From its position to its head.
    float size;
    // An effect that hangs on it until it is next set up.
    Ref<GameObject> particle;

private:
    float speed_ = 0;
    int betMultiplier_ = 1;
    double prevTime_ = 0;
    float elapsedTime_ = 0;
    Vec3 prevPos_{0};
    Ref<KyGun> gun_;
};

// An effect that plays its picture's first animation, and is handed back to its gun when its time is up.
class GunEffect : public Component {
public:
    void Setup(KyGun& gun);

    float lifeTime;

protected:
    using Despawn = void (KyGun::*)(GameObject&);

    GunEffect(float seconds, Despawn despawn) : lifeTime(seconds), despawn_(despawn) {}

private:
    Despawn despawn_;
    Ref<KyGun> gun_;
};

// The net or blast where a bullet hit.
class KySimpleImpact final : public GunEffect {
public:
    KySimpleImpact();
};

// A blast out of the pool "aoe".
class KyAOE final : public GunEffect {
public:
    KyAOE();
};

// A flash of lightning out of the pool "effects".
class KyLightning final : public GunEffect {
public:
    KyLightning();
};

}  // namespace sb
