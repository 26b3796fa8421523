/*
 * Runs one seat of a match, with isMainPlayer and isAutoPlay deciding which calls take effect. For
 * this player's seat, shots, gold changes and hits pass through the base controller and are
 * captured as events, which CheckSyncDataAdhoc hands on. A remote seat is moved by the ProcessLan
 * methods, which set gun, angle and total directly and, where claims are weighed, check kills
 * against the shots noted in shots_. The computer's seat rolls kills like the player's but books
 * its winnings through ProcessLanChangeGold.
 */
#include "net/player_online.h"

#include <algorithm>
#include <cmath>

#include "data/config_manager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "framework/utils.h"
#include "gameplay/audio/soundable_object.h"
#include "gameplay/fish/fish_manager.h"
#include "gameplay/guns/gun.h"
#include "gameplay/seat/gambling_logic.h"
#include "ui/hud/gold_hud_panel.h"

namespace sb {
namespace {

// Of the guns that a seat of a match can hold.
double QuickestCooldown() {
    // Zero stands for no gun seen yet, and is also the result when every gun is special;
    // ShotLedger then refills its allowance in full at each further shot.
    double quickest = 0;
    for (const ConfigGunRecord& gun : *ConfigManager::configGun) {
        if (!IsSpecialGun(gun.id) && (quickest == 0 || gun.cooldown < quickest)) quickest = gun.cooldown;
    }
    return quickest;
}

}  // namespace

void KyPlayerOnline::Awake() {
    soundable_ = Object().Get<SoundableObject>();
}

void KyPlayerOnline::Start() {
    LoadLevelRecords();
    shots_ = ShotLedger(QuickestCooldown());
    MountFirstGun();
    ShowGold();
    StartCollecting();
    isStopScore = false;
}

void KyPlayerOnline::SetupOnline(const KyUserOnlinePlay& user, bool paysDiamonds) {
    playerOnline = user;
    playerName = user.userName;
    isDiamondMode = paysDiamonds;
    ShowGold();
}

void KyPlayerOnline::SetUpAdhoc(const LanPlayerInfo& info) {
    playerAdhoc = info;
    playerName = info.username;
    ShowGold();
    KyNetEvent_Capture.Reset();
}

void KyPlayerOnline::SetupClient() {
    initialAngle = -1;
    Object().SetLocalRotation(Object().LocalRotation() * AngleAxis(180, kUp));
}

void KyPlayerOnline::CheckSyncDataAdhoc() {
    // The list is swapped for an empty one before the loop, so an action captured by a listener
    // while these are sent waits for the next call instead of changing the list being walked.
    for (const auto& action : std::exchange(KyNetEvent_Capture.listEvent, {})) {
        sendSycnData(KyLanCapturePackage(playerAdhoc.player, *action));
    }
}

void KyPlayerOnline::StopScoring() {
    // AddCoin does nothing once isStopScore is set, so the uncollected gold must be added first.
    // It is zeroed as it is read, so that it cannot be counted twice.
    AddCoin(std::exchange(uncollectedGold, 0));
    isStopScore = true;
}

void KyPlayerOnline::ReportFinalScore() {
    StopScoring();
    KyNetEvent_Capture.AddEventStopShot();
}

void KyPlayerOnline::OnFingerDown(Vec3 hitPoint) {
    if (isMainPlayer) KyPlayerController::OnFingerDown(hitPoint);
}

void KyPlayerOnline::OnFingerMove(Vec3 hitPoint) {
    if (isMainPlayer && currentGun) currentGun->SetTarget(hitPoint);
}

void KyPlayerOnline::OnFingerUp() {
    if (isMainPlayer) LetGo();
}

void KyPlayerOnline::ShowGold() {
    if (goldHudPanel) goldHudPanel->UpdateUI(Gold(), playerName);
}

void KyPlayerOnline::ReportGold() {
    ShowGold();
    KyNetEvent_Capture.AddEventChangeScore(Gold());
}

void KyPlayerOnline::SubCoin(int subValue) {
    if (isStopScore || !isMainPlayer || subValue < 0) return;
    KyPlayerController::SubCoin(subValue);
    ReportGold();
}

void KyPlayerOnline::AddCoin(int addValue) {
    if (isStopScore || !isMainPlayer) return;
    KyPlayerController::AddCoin(addValue);
    ReportGold();
}

void KyPlayerOnline::OnFireBullet(int gunID, int betMultiplier, int bulletPrice) {
    if (!isMainPlayer) return;
    KyPlayerController::OnFireBullet(gunID, betMultiplier, bulletPrice);
    KyNetEvent_Capture.AddEventShot(gunID, 0, currentGun->angleRotate);
}

void KyPlayerOnline::SetCurrentGun(int id) {
    KyPlayerController::SetCurrentGun(id);
    KyNetEvent_Capture.AddEventChangeGun(id);
}

void KyPlayerOnline::CalculateHitRate(KyGun& gun, std::span<KyFish* const> fishes, int betMultiplier) {
    if (isStopScore || (!isMainPlayer && !isAutoPlay)) return;
    // OnFishKilled appends to this list and OnImpactSettled sends it, so a leftover from the last
    // impact would be reported as killed again.
    killed_.clear();
    KyPlayerController::CalculateHitRate(gun, fishes, betMultiplier);
}

bool KyPlayerOnline::RollKill(const KyGun& gun, const KyFish& fish, int& /*powerupID*/) {
    // Any drop lands in this local and powerupID stays as the caller set it, so a kill in a match
    // hands no powerup back.
    int ignoredDrop = KyGamblingLogic::kNoDrop;
    return KyGamblingLogic::Instance().FishWillBeDie(&gun, &fish, KyGameConstant::ONLINE_PAYOUT_RATE,
                                                     isAutoPlay ? autoAIScalar : 1, ignoredDrop);
}

void KyPlayerOnline::OnFishKilled(const KyFish& fish) {
    killed_.push_back(fish.fishIdentify);
}

void KyPlayerOnline::FlyWinnings(Vec3 from, int amount) {
    if (!isDiamondMode) return KyPlayerController::FlyWinnings(from, amount);
    KyGuiCollectibleManager::Instance()->SpawnWorldDiamond(from, goldHudPanel, amount);
}

void KyPlayerOnline::OnImpactSettled(const KyGun& gun, int /*betMultiplier*/, const Haul& haul) {
    // AddCoin ignores a seat that is not the main player's, so the computer's catch is put into
    // its total directly.
    if (isAutoPlay) return ProcessLanChangeGold(SaturatingAdd(Gold(), haul.coins));
    // Gold won but not yet collected is counted in: with 1000 held and 50 on its way, the captured
    // total is 1050.
    if (uncollectedGold > 0) KyNetEvent_Capture.AddEventChangeScore(SaturatingAdd(Gold(), uncollectedGold));
    KyNetEvent_Capture.AddEventHitFish(gun.Id(), 0, Vec3(0), killed_);
}

void KyPlayerOnline::TurnGun(float angle, bool fires) {
    if (!currentGun) return Log::Warning("Current Gun null");
    // Whole turns are taken off, so that no angle can overflow on the gun's way to it.
    if (std::isfinite(angle)) currentGun->SetTargetAndShotDelay(std::fmod(angle, 360.0f), fires);
}

void KyPlayerOnline::ProcessLanCurrentGun(int id) {
    if (!IsSpecialGun(id)) _SetCurrentGun(ConfigManager::configGun->GetGunByID(id));
}

void KyPlayerOnline::ProcessLanChangeGold(int totalgold) {
    if (totalgold < 0) return;
    SetGold(totalgold);
    ShowGold();
}

void KyPlayerOnline::ProcessLanShot(int /*id*/, int /*guidBullet*/, float rotateAngle) {
    // A shot at no angle fires nothing.
    if (std::isfinite(rotateAngle)) shots_.Fired(Time::RealTime());
    TurnGun(rotateAngle, true);
}

void KyPlayerOnline::ProcessLanHitFish(int id, int /*guidBullet*/, std::span<const int> fishDie) {
    // A peer may name a fish any number of times.
    std::vector<int> names(fishDie.begin(), fishDie.end());
    // unique drops only equal neighbours, hence the sort: 7, 3, 7 becomes 3, 7. The size then
    // counts distinct fish, which both FitsOneNet and the comparison with the fish found rely on.
    std::ranges::sort(names);
    names.erase(std::ranges::unique(names).begin(), names.end());
    // Each claim of a kill spends a shot, a wrong guess too.
    if (weighsClaims && (names.empty() || !shots_.Spend(Time::RealTime()) || !FitsOneNet(id, names.size()))) return;
    const std::vector<KyFish*> named = GetFishByID(names);
    // One name with no active fish refuses the whole claim, and the shot it spent is not given
    // back.
    if (weighsClaims && named.size() != names.size()) return;
    for (KyFish* fish : named) {
        if (fish->state != KyFishState::Swim || !fish->IsVisible()) continue;
        ++claimedKills;
        fish->Die([&] { FlyWinnings(fish->Object().Position(), fish->configFish->price); });
    }
}

// An honest seat names the fish that one bullet's net took, every one of them on the table, whose sea this one shares.
// A fish that is no longer here, by a hair, may cost the peer a catch on this table, never its score.
bool KyPlayerOnline::FitsOneNet(int gunID, std::size_t fishNamed) {
    const ConfigGunRecord* gun = IsSpecialGun(gunID) ? nullptr : ConfigManager::configGun->GetGunByID(gunID);
    return gun && fishNamed <= static_cast<std::size_t>(gun->maxHits);
}

// An id without an active fish leaves no gap or null, so the result can be shorter than the input.
std::vector<KyFish*> KyPlayerOnline::GetFishByID(std::span<const int> fishIDs) {
    std::vector<KyFish*> found;
    for (const int id : fishIDs) {
        for (KyFish& fish : KyFishManager::Instance().GetActiveFishes()) {
            if (fish.fishIdentify == id) found.push_back(&fish);
        }
    }
    return found;
}

// A gun must be mounted before this or DistanceFromTarget is called.
float KyPlayerOnline::GetAngleFromTarget(Vec3 target) const {
    return currentGun->GetAngleRotateFromTarget(target);
}

float KyPlayerOnline::DistanceFromTarget(Vec3 target) const {
    return glm::distance(currentGun->Object().Position(), target);
}

}  // namespace sb
