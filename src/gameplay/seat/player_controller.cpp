/*
 * Turns touches into shots, shots into costs and kills into gold. A shot is paid for at once,
 * while winnings gather in `uncollectedGold` until the collecting job, a save or the end of the
 * scene moves them into the gold. Shots also earn XP, which may raise the level, and the level's
 * record in turn sets the payout rate of later rolls. Gold, XP and level are reached through the
 * virtual accessors, except in BankUncollectedGold, which pays the profile directly.
 */
#include "gameplay/seat/player_controller.h"

#include "data/config_manager.h"
#include "framework/utils.h"
#include "gameplay/audio/audio_manager.h"
#include "gameplay/audio/soundable_object.h"
#include "gameplay/fish/fish.h"
#include "gameplay/guns/gun.h"
#include "gameplay/seasons/season_manager.h"
#include "gameplay/seat/gambling_logic.h"
#include "meta/quests/quest_panel.h"
#include "meta/quests/quest_system.h"
#include "profile/player_profile.h"
#include "ui/dialogs/gui_manager.h"
#include "ui/hud/gold_hud_panel.h"
#include "ui/hud/gun_hud_panel.h"
#include "ui/hud/player_hud_panel.h"
#include "ui/hud/skill_panel.h"
#include "ui/notices/notices.h"

// The seat's life, fingers, gold, kills and levels. Its guns and special weapons are in player_weapons.cpp.
namespace sb {
namespace {

constexpr char kCollectJob[] = "get_coin";
constexpr int kCollectIntervalMs = 500;
// The prices, without the bet, that one impact must kill to earn the score pop-up.
constexpr int kScorePrice = 50;

}  // namespace

int KyPlayerController::Gold() const {
    return KyPlayerProfile::Instance().Gold();
}

void KyPlayerController::SetGold(int value) {
    KyPlayerProfile::Instance().SetGold(value);
}

int KyPlayerController::Xp() const {
    return KyPlayerProfile::Instance().Xp();
}

void KyPlayerController::SetXp(int value) {
    KyPlayerProfile::Instance().SetXp(value);
}

int KyPlayerController::Level() const {
    return KyPlayerProfile::Instance().Level();
}

void KyPlayerController::SetLevel(int value) {
    KyPlayerProfile::Instance().SetLevel(value);
}

int KyPlayerController::Lightning() const {
    return KyPlayerProfile::Instance().Lightning();
}

void KyPlayerController::SetLightning(int value) {
    KyPlayerProfile::Instance().SetLightning(value);
}

int KyPlayerController::Nuke() const {
    return KyPlayerProfile::Instance().Nuke();
}

void KyPlayerController::SetNuke(int value) {
    KyPlayerProfile::Instance().SetNuke(value);
}

void KyPlayerController::Awake() {
    soundable_ = Object().Get<SoundableObject>();
    profile_ = KyPlayerProfile::Instance();
    profile_->saving.Connect(*this, [this] { CollectBeforeSave(); });
}

// The level records must be loaded before the XP bar is drawn, which is skipped without them. The
// season gate is opened last, and directly, without the delay of StartSeason.
void KyPlayerController::Start() {
    LoadLevelRecords();
    LoadPowerups();
    UpdateXPProgress();
    MountFirstGun();
    StartCollecting();
    if (questPanel) questPanel->Hide();
    KyFishSeasonManager::Instance().canStart = true;
}

void KyPlayerController::Update() {
    scheduler_.Update();
    goldHudPanel->UpdateGold();
}

void KyPlayerController::OnFingerDown(Vec3 hitPoint) {
    // A refused touch leaves `isDragging` as it was, which is how the input controller can tell
    // that the seat did not take the finger.
    if (IsSwappingGun() || !currentGun) return;
    isDragging = true;
    currentGun->SetTarget(hitPoint);
    if (!IsSpecialGun(currentGun->Id())) currentGun->PullTrigger();
    goldHudPanel->StartOutOfCoinNotify();
}

void KyPlayerController::OnFingerUp() {
    LetGo();
    // A normal gun has already stopped with LetGo. A special one fires here, unless a swap is
    // under way.
    if (currentGun && IsSpecialGun(currentGun->Id()) && !IsSwappingGun()) currentGun->FireBullet();
}

void KyPlayerController::LetGo() {
    isDragging = false;
    if (currentGun) currentGun->ReleaseTrigger();
}

void KyPlayerController::OnFingerMove(Vec3 hitPoint) {
    if (!IsSwappingGun() && currentGun) currentGun->SetTarget(hitPoint);
}

void KyPlayerController::SubCoin(int subValue) {
    if (subValue < 0) return;
    // The gold stops at zero: a cost of 50 with 30 left takes just the 30.
    SetGold(std::max(Gold() - subValue, 0));
    ProfileUpdate(KyProfileProperty::GOLD);
}

void KyPlayerController::AddCoin(int addValue) {
    if (addValue < 0) return;
    SetGold(SaturatingAdd(Gold(), addValue));
    ProfileUpdate(KyProfileProperty::GOLD);
}

void KyPlayerController::AddXP(int addValue) {
    if (addValue < 0) return;
    SetXp(SaturatingAdd(Xp(), addValue));
    CheckLevelUp();
}

void KyPlayerController::SpawnCollectGold(int gold) {
    // The flying coin is only for show; the amount is paid through `uncollectedGold`.
    KyGuiCollectibleManager::Instance()->SpawnWorldGold(Vec3(0), goldHudPanel, gold);
    uncollectedGold = SaturatingAdd(uncollectedGold, gold);
}

void KyPlayerController::StartCollecting() {
    scheduler_.AddJob(
        kCollectJob, [this](const std::any&) { return OnCollectCoinInterval(); }, kCollectIntervalMs,
        kCollectIntervalMs);
}

void KyPlayerController::StopCollecting() {
    scheduler_.RemoveJob(kCollectJob);
}

bool KyPlayerController::OnCollectCoinInterval() {
    if (uncollectedGold == 0) return true;
    KyAudioManager::Instance().PlaySoundCoin();
    // The counter is emptied before AddCoin runs, so a save that begins during the payment finds
    // nothing to collect a second time.
    AddCoin(std::exchange(uncollectedGold, 0));
    return true;
}

void KyPlayerController::CollectBeforeSave() {
    if (uncollectedGold != 0) AddCoin(std::exchange(uncollectedGold, 0));
}

void KyPlayerController::OnApplicationPause(bool paused) {
    if (!paused) return;
    LetGo();
    // Through the seat's own collection, which each kind of seat pays where it keeps its gold.
    if (uncollectedGold != 0) AddCoin(std::exchange(uncollectedGold, 0));
    if (profile_) profile_->ForceSave();
}

void KyPlayerController::BankUncollectedGold() {
    if (uncollectedGold == 0 || !profile_) return;
    // Goes past AddCoin, and so past ProfileUpdate, straight into the profile. Quitting and
    // destruction both come here; the emptied counter makes the second call do nothing.
    profile_->AddGold(std::exchange(uncollectedGold, 0));
    profile_->ForceSave();
}

// A bet of 10 at a bullet price of 2 costs 20 gold and earns 20 XP. The XP is the full price even
// where the gold ran out at zero.
void KyPlayerController::OnFireBullet(int /*gunID*/, int betMultiplier, int bulletPrice) {
    SubCoin(betMultiplier * bulletPrice);
    AddXP(betMultiplier * bulletPrice);
    IncreasePowerup(betMultiplier, bulletPrice);
}

void KyPlayerController::CalculateHitRate(KyGun& gun, std::span<KyFish* const> fishes, int betMultiplier) {
    Haul haul;
    for (KyFish* fish : fishes) {
        int powerupID = KyGamblingLogic::kNoDrop;
        if (!fish || !RollKill(gun, *fish, powerupID)) continue;
        const int price = fish->configFish->price;
        // Widened before the multiplication, so that a high price at a high bet cannot overflow on
        // the way to the saturating sum. A price of 50 at a bet of 10 adds 50 to `basePrice` and
        // 500 to `coins`.
        const int coins = SaturatingAdd(0, std::int64_t{price} * betMultiplier);
        haul.basePrice = SaturatingAdd(haul.basePrice, price);
        haul.coins = SaturatingAdd(haul.coins, coins);
        PayKill(*fish, powerupID, coins);
    }
    // Called even when nothing died, with an empty haul.
    OnImpactSettled(gun, betMultiplier, haul);
}

void KyPlayerController::PayKill(KyFish& fish, int powerupID, int amount) {
    const Vec3 position = fish.Object().Position();
    if (powerupID != KyGamblingLogic::kNoDrop) {
        // The weapon is counted whether or not there is a panel for its icon to fly to.
        IncreasePowerup(powerupID);
        if (skillPanel) KyGuiCollectibleManager::Instance()->SpawnWorldPwrUp(powerupID, position, skillPanel);
    }
    OnFishKilled(fish);
    // The gold is credited inside the callback, so a kill pays only if Die calls it. It captures
    // this call's locals by reference and must not be kept beyond the call.
    fish.Die([&] {
        FlyWinnings(position, amount);
        uncollectedGold = SaturatingAdd(uncollectedGold, amount);
    });
}

bool KyPlayerController::RollKill(const KyGun& gun, const KyFish& fish, int& powerupID) {
    return KyGamblingLogic::Instance().FishWillBeDie(&gun, &fish, currentLevel_, powerupID);
}

void KyPlayerController::OnFishKilled(const KyFish& fish) {
    KyQuestSystem::Instance().UpdateProperty(KyQuestProperty::Fish, fish.configFish->id);
}

void KyPlayerController::FlyWinnings(Vec3 from, int amount) {
    KyGuiCollectibleManager::Instance()->SpawnWorldGold(from, goldHudPanel, amount);
}

void KyPlayerController::OnImpactSettled(const KyGun& gun, int betMultiplier, const Haul& haul) {
    // Quests get the coins of the whole impact in one update, not fish by fish, and none for an
    // impact without winnings.
    if (haul.coins > 0) {
        questParams_[KyQuestParam::GunID] = gun.ConfigGun()->id;
        questParams_[KyQuestParam::BetMultiplier] = betMultiplier;
        questParams_[KyQuestParam::NumberCoins] = haul.coins;
        KyQuestSystem::Instance().UpdateProperty(KyQuestProperty::Coin, questParams_);
    }
    ShowScore(haul);
}

void KyPlayerController::ShowScore(const Haul& haul) {
    GUIDialogBase* score = GuiManager::Instance().guiScore;
    // Judged by price without the bet, so the bar is the same at each bet: three fish of price 20
    // make 60 and pass, and at a bet of 10 the pop-up shows 600. One that is already up keeps its
    // amount.
    if (haul.basePrice < kScorePrice || !score) return;
    if (score->status == GUIPanelStatus::Hidden || score->status == GUIPanelStatus::Invalid) {
        GuiManager::ShowPanel(score, haul.coins);
    }
}

void KyPlayerController::LoadLevelRecords() {
    currentLevel_ = ConfigManager::configLevel->GetLevel(Level());
    nextLevel_ = ConfigManager::configLevel->GetLevel(SaturatingAdd(Level(), 1));
}

void KyPlayerController::CheckLevelUp() {
    // XP is a running total and is not reduced by a level gained. If it already reaches the level
    // after that, the next gain of XP brings it. A missing record for either level means no level
    // to gain.
    if (currentLevel_ && nextLevel_ && Xp() >= nextLevel_->accountXP) LevelUp();
    UpdateXPProgress();
}

void KyPlayerController::LevelUp() {
    // Read before LoadLevelRecords moves on, so the level being left sets the reward: going from 4
    // to 5 pays the gold of level 4. It waits in `uncollectedGold` like any catch.
    const int reward = currentLevel_->gold;
    SetLevel(Level() + 1);
    KyQuestSystem::Instance().UpdateQuestConfigs();
    if (playerHudPanel) playerHudPanel->UpdateUI();
    GuiManager::ShowPanel(GuiManager::Instance().guiLevelUp, UILevelUpParams{Level(), reward});
    SpawnCollectGold(reward);
    LoadLevelRecords();
}

void KyPlayerController::UpdateXPProgress() {
    if (!playerHudPanel || !currentLevel_) return;
    // The bar shows progress within the level: a total of 1250 in a level that begins at 1000 is
    // drawn as 250.
    playerHudPanel->UpdateXPProgress(Xp() - currentLevel_->accountXP, currentLevel_->xpPerLevel);
}

}  // namespace sb
