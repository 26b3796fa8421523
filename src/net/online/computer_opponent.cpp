/*
 * Plays the opponent's seat by timed decisions: each one either works on the fish remembered in
 * oldFishID or, once that fish is gone, lists candidates and tries a first shot at one. The target
 * is kept by identity number and looked up among the live fish each time, so no pointer outlasts a
 * decision. Shots, gun changes and payment go through playerOnline, which has to be set before
 * decisions run.
 */
#include "net/online/computer_opponent.h"

#include <algorithm>

#include "data/config_records.h"
#include "engine/core/time.h"
#include "gameplay/fish/fish_manager.h"
#include "gameplay/guns/gun.h"
#include "net/player_online.h"

namespace sb {
namespace {

constexpr int kNoTarget = -1;

// Degrees by which it leads a fish that is near, and one that is not.
constexpr float kNearDistance = 10;
constexpr float kNearLead = 8;
constexpr float kFarLead = 3;

// It fires this far, between these yaws to either side of straight ahead.
constexpr float kRange = 17;
constexpr float kLeftmostYaw = 264;
constexpr float kRightmostYaw = 87;

// A new target is taken from this stretch of its route.
constexpr float kEarliestProgress = 0.4f;
constexpr float kLatestProgress = 0.8f;
constexpr int kTriesForATarget = 5;

// Bounds on a draw of 100.
constexpr int kDraw = 100;
constexpr int kHesitatesAbove = 85;
constexpr int kBigFishBelow = 40;
constexpr int kMediumGunBelow = 80;
constexpr int kSwitchesUpTo = 20;
constexpr int kLeavesLargestGunUpTo = 80;
constexpr int kLargestGun = 10;

const FishSet& LiveFish() {
    return KyFishManager::Instance().GetActiveFishes();
}

// Brings a yaw into -180 to 180 with a single turn: 300 becomes -60, while 87 stays 87.
float Signed(float angle) {
    if (angle > 180) return angle - 360;
    return angle < -180 ? angle + 360 : angle;
}

}  // namespace

void KyAIAutoPlay::Start() {
    bulletID = 1;
    oldbulletId = 0;
}

void KyAIAutoPlay::Update() {
    if (!isActiveAuto || Time::RealTime() - lastTimeUpdate < timeUpdateAI) return;
    lastTimeUpdate = Time::RealTime();
    AutoAI();
}

void KyAIAutoPlay::AutoAI() {
    const KyFish* target = FindTarget();
    target ? KeepTarget(*target) : ChooseTarget();
}

KyFish* KyAIAutoPlay::FindTarget() const {
    for (KyFish& fish : LiveFish()) {
        // A dead target counts as none, so the same decision goes straight on to choose another.
        if (fish.state != KyFishState::Dead && fish.fishIdentify == oldFishID) return &fish;
    }
    return nullptr;
}

void KyAIAutoPlay::KeepTarget(const KyFish& target) {
    if (Hesitates()) return;
    const float angle = AimAt(target);
    // countShot may keep its value here, as ChooseTarget zeroes it with the next first shot.
    if (!CanFire(target, angle)) {
        oldFishID = kNoTarget;
        return;
    }
    // The comparison is strict: with 10 gold and gun 10 mounted it holds fire. The decision still
    // counts towards the limit below, so an unaffordable target is dropped in time too.
    if (playerOnline->Gold() > MountedGunID()) Fire(angle, MountedGunID());
    if (++countShot >= maxCountforFish) {
        oldFishID = kNoTarget;
        countShot = 0;
    }
}

void KyAIAutoPlay::ChooseTarget() {
    // Listing comes first because it also draws bulletID and oldbulletId, which the switch then
    // compares.
    const std::vector<KyFish*> candidates = ListCandidates();
    ConsiderSwitchingGun();
    if (Hesitates() || candidates.empty()) return;
    for (int attempt = 0; attempt < kTriesForATarget; ++attempt) {
        const KyFish& fish = *candidates[random_.Next(static_cast<int>(candidates.size()))];
        if (playerOnline->Gold() <= bulletID) continue;
        // A signed angle misses the left window, so it only takes up fish to its right.
        const float angle = Signed(AimAt(fish));
        if (!CanFire(fish, angle)) continue;
        Fire(angle, bulletID);
        countShot = 0;
        oldFishID = fish.fishIdentify;
        return;
    }
}

// The gun is chosen anew for every candidate, so it only reads as changed when there was exactly one.
std::vector<KyFish*> KyAIAutoPlay::ListCandidates() {
    // One draw settles both fish and gun: 0 to 39 takes big fish with bigBullet, 40 to 79 medium
    // fish with medBullet, and 80 to 99 medium fish with lowBullet.
    const int draw = random_.Next(kDraw);
    const std::vector<int>& kinds = draw < kBigFishBelow ? bigFishID : medFishID;
    const std::vector<int>& guns = draw < kBigFishBelow ? bigBullet : draw < kMediumGunBelow ? medBullet : lowBullet;

    std::vector<KyFish*> candidates;
    for (KyFish& fish : LiveFish()) {
        if (fish.state == KyFishState::Dead || std::ranges::find(kinds, fish.configFish->id) == kinds.end()) continue;
        if (fish.routeFactor <= kEarliestProgress || fish.routeFactor >= kLatestProgress) continue;
        candidates.push_back(&fish);
        ChooseGun(guns);
    }
    if (!candidates.empty()) return candidates;

    // With no fish of the wanted kinds in the middle stretch, it settles for whatever is active,
    // at lowBullet's price.
    for (KyFish& fish : LiveFish()) {
        if (!fish.Object().IsActiveInHierarchy()) continue;
        candidates.push_back(&fish);
        ChooseGun(lowBullet);
    }
    return candidates;
}

void KyAIAutoPlay::ChooseGun(const std::vector<int>& guns) {
    oldbulletId = bulletID;
    // The draw indexes the list, so guns must hold at least one entry.
    bulletID = guns[random_.Next(static_cast<int>(guns.size()))];
}

void KyAIAutoPlay::ConsiderSwitchingGun() {
    const bool isInclined =
        random_.Next(kDraw) <= (MountedGunID() == kLargestGun ? kLeavesLargestGunUpTo : kSwitchesUpTo);
    // oldbulletId is 0 until ChooseGun first runs, and then there is nothing to switch from.
    if (isInclined && oldbulletId >= 1 && oldbulletId != bulletID) playerOnline->ProcessLanCurrentGun(bulletID);
}

bool KyAIAutoPlay::Hesitates() {
    return random_.Next(kDraw) > kHesitatesAbove;
}

float KyAIAutoPlay::AimAt(const KyFish& fish) const {
    const Vec3 position = fish.Object().Position();
    const float lead = playerOnline->DistanceFromTarget(position) <= kNearDistance ? kNearLead : kFarLead;
    // A yaw of 50 to a fish 6 away becomes 58 if the fish's right axis points to negative x, and
    // 42 if not.
    return playerOnline->GetAngleFromTarget(position) + (fish.Object().Right().x < 0 ? lead : -lead);
}

bool KyAIAutoPlay::CanFire(const KyFish& fish, float angle) const {
    // The window wraps at zero, hence two ranges: 300 and 40 pass, 180 fails, and so does a
    // negative yaw.
    const bool isInWindow = (angle >= kLeftmostYaw && angle <= 360) || (angle >= 0 && angle <= kRightmostYaw);
    return isInWindow && playerOnline->DistanceFromTarget(fish.Object().Position()) <= kRange;
}

void KyAIAutoPlay::Fire(float angle, int cost) {
    playerOnline->ProcessLanShot(0, 0, angle);
    // Once scoring has stopped, its shots are as free as the player's.
    if (!playerOnline->isStopScore) playerOnline->ProcessLanChangeGold(playerOnline->Gold() - cost);
}

int KyAIAutoPlay::MountedGunID() const {
    return playerOnline->currentGun->Id();
}

}  // namespace sb
