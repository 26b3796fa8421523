#pragma once

#include "framework/convex_hull.h"
#include "gameplay/guns/gun.h"

// The guns whose shots cost no gold and earn no experience.
namespace sb {

class KyLightningBolt;

// A fish's place on the table, for the convex hull.
struct KyFishPoint : Point {
    KyFishPoint(KyFish& swimmer, float worldX, float worldZ) : Point{worldX, worldZ}, fish(&swimmer) {}

    KyFish* fish;
};

// Spends one lightning to strike the fish it hits and the outermost fish in sight. Its record's impact effect is the
// template of its bolts.
class KyGunChainLightning final : public KyGun {
public:
    static constexpr float FISH_FLICK_TIME = 1;
    static constexpr float LIGHTNING_LIFE_TIME = 0.8f;

    void OnFireBullet() override;
    std::vector<KyFish*> CheckExplodeHitTargets(Vec3 bulletPosition, KyFish& impactTarget) override;
    void SpawnImpactEffects(Vec3 /*impactPosition*/) override {}

    Ref<GameObject> gunLightningEffect;

private:
    KyLightningBolt& NewBolt(GameObject& from, GameObject& to, float lifeTime) const;
    void DrawChain(const std::vector<KyFish*>& victims) const;
};

// Spends one nuke on a bullet that goes off near any fish and shakes the table.
class KyGunNuke final : public KyGun {
public:
    void OnFireBullet() override;
    KyFish* GetBulletHitTarget(Vec3 bulletPosStart, Vec3 bulletPosEnd, Vec3& hitPt) const override;
    std::vector<KyFish*> CheckExplodeHitTargets(Vec3 impactPosition, KyFish& impactTarget) override;
};

// Spends the full meter of the current bet on one shot at that bet.
class KyGunPowerup final : public KyGun {
public:
    void OnFireBullet() override;
};

}  // namespace sb
