/*
 * Fires the shots that are paid for with powerups and picks what they hit. The lightning and nuke
 * guns do nothing when their stock is empty; otherwise OnFireBullet shoots first and then takes
 * the charge away. The CheckExplodeHitTargets overrides run the effects of a hit and return the
 * fish struck. Bolts from one template draw both the trail from bullet to barrel and the links
 * from the other victims to the struck fish.
 */
#include "gameplay/guns/special_guns.h"

#include "engine/render/camera.h"
#include "gameplay/effects/camera_effect.h"
#include "gameplay/fish/fish_manager.h"
#include "gameplay/guns/bullet.h"
#include "gameplay/guns/lightning_bolt.h"
#include "gameplay/seat/player_controller.h"

namespace sb {
namespace {

// Lightning and nukes are won at any bet, so they pay at the lowest.
constexpr int kStockBet = 1;
constexpr float kBulletBoltLifeTime = 100;
constexpr float kNukeFuseRadius = 1;

// The swimming fish in sight that are corners of their convex hull.
std::vector<KyFish*> OutermostFish() {
    std::vector<KyFishPoint> places;
    for (KyFish& fish : KyFishManager::Instance().GetActiveFishes()) {
        if (fish.state == KyFishState::Swim && fish.IsVisible()) places.emplace_back(fish, fish.PosX(), fish.PosZ());
    }
    // The hull works on pointers into places, so they are taken only once places has stopped
    // growing, as a later insertion could move the points. Each one is the base of a KyFishPoint,
    // which makes the cast back valid.
    std::vector<Point*> points;
    points.reserve(places.size());
    for (KyFishPoint& place : places) points.push_back(&place);
    std::vector<KyFish*> corners;
    for (Point* corner : ConvexHull::FindConvexPolygon(points))
        corners.push_back(static_cast<KyFishPoint*>(corner)->fish);
    return corners;
}

}  // namespace

void KyGunChainLightning::OnFireBullet() {
    if (controller->Lightning() <= 0) return;
    KyBullet& bullet = Shoot(kStockBet, "sound_fire_laser");
    KyLightningBolt& bolt = NewBolt(bullet.Object(), *barrelAnchor, kBulletBoltLifeTime);
    bolt.Init();
    bullet.particle = bolt.Object();
    controller->DecreasePowerup(KyGameConstant::LIGHTNING_GUN);
}

std::vector<KyFish*> KyGunChainLightning::CheckExplodeHitTargets(Vec3 /*bulletPosition*/, KyFish& impactTarget) {
    std::vector<KyFish*> victims = OutermostFish();
    // The struck fish goes in front because DrawChain takes the first entry as the hub of its
    // bolts. This also means that the list is never empty.
    victims.insert(victims.begin(), &impactTarget);
    for (KyFish* fish : victims) {
        fish->flickTime = FISH_FLICK_TIME;
        fish->OnBulletHit();
    }
    DrawChain(victims);
    return victims;
}

void KyGunChainLightning::DrawChain(const std::vector<KyFish*>& victims) const {
    GameObject& struck = victims.front()->Object();
    for (KyFish* fish : std::span(victims).subspan(1)) {
        KyLightningBolt& bolt = NewBolt(fish->Object(), struck, LIGHTNING_LIFE_TIME);
        // Ten particles for each unit of distance, cut to a whole number: 3.25 units give 32. It
        // has to be set before Init, which emits that many.
        bolt.zigs = static_cast<int>(glm::distance(fish->Object().Position(), struck.Position()) * 50 / 5);
        bolt.Init();
        fish->particle = bolt.Object();
    }
}

// Leaves Init to the caller, so that zigs can still be changed. Init places the particles at once
// and so needs the target set here.
KyLightningBolt& KyGunChainLightning::NewBolt(GameObject& from, GameObject& to, float lifeTime) const {
    if (!impactEffectPrefab_) throw std::runtime_error("No template for the bolt " + ConfigGun()->impactEffectName);
    KyLightningBolt& bolt = *impactEffectPrefab_->Instantiate(&from).Get<KyLightningBolt>();
    bolt.target = to;
    bolt.lifeTime = lifeTime;
    return bolt;
}

void KyGunNuke::OnFireBullet() {
    if (controller->Nuke() <= 0) return;
    Shoot(kStockBet, "sound_fire_nuke");
    controller->DecreasePowerup(KyGameConstant::NUKE_GUN);
}

KyFish* KyGunNuke::GetBulletHitTarget(Vec3 bulletPosStart, Vec3 bulletPosEnd, Vec3& hitPt) const {
    // The first fish in the manager's order that is within the radius wins, not the nearest.
    for (KyFish& fish : KyFishManager::Instance().GetActiveFishes()) {
        if (fish.state != KyFishState::Swim) continue;
        if (!fish.fastCollider->IsSphereOverlapped(bulletPosStart, kNukeFuseRadius)) continue;
        hitPt = bulletPosEnd;
        return &fish;
    }
    hitPt = Vec3(0);
    return nullptr;
}

std::vector<KyFish*> KyGunNuke::CheckExplodeHitTargets(Vec3 impactPosition, KyFish& impactTarget) {
    if (auto* effect = Camera::Main()->Object().Get<KyCameraEffect>()) effect->Shake();
    return KyGun::CheckExplodeHitTargets(impactPosition, impactTarget);
}

void KyGunPowerup::OnFireBullet() {
    const int bet = controller->GetCurrentBetMultiplier();
    Shoot(bet, "sound_fire_powerup");
    controller->ResetPowerup(bet);
}

}  // namespace sb
