/*
 * Steps the bet, swaps the mounted gun and keeps the power-up meters and weapon stocks in line
 * with the HUD and the profile. Every gun change here ends in Mount, which replaces the spawned
 * gun; a change by id that involves a special gun gets there through a chain of tween callbacks
 * sharing targetGunID_ and gunAnchorPos_. Changes to meters and stocks are reported through
 * ProfileUpdate. A gun must be mounted before the minimum coin can be shown, because its bullet
 * price is part of that figure.
 */
#include "data/config_manager.h"
#include "engine/tween/tween.h"
#include "framework/parse.h"
#include "framework/utils.h"
#include "gameplay/audio/audio_manager.h"
#include "gameplay/guns/gun.h"
#include "gameplay/guns/gun_manager.h"
#include "gameplay/seat/player_controller.h"
#include "profile/player_profile.h"
#include "ui/hud/gold_hud_panel.h"
#include "ui/hud/gun_hud_panel.h"
#include "ui/hud/skill_panel.h"

// The half of KyPlayerController that keeps its bet, guns, power-up meters and stocks of special weapons.
namespace sb {
namespace {

constexpr int kFirstGun = 1;
constexpr float kStraightenTime = 0.25f;
constexpr float kSinkTime = 0.5f;
constexpr float kSunkenZ = -3.5f;

// One limit serves both to clamp a growing meter and to decide whether it is shown as full, so the
// two agree.
int MeterCap(int multiplier) {
    return ConfigManager::configPowerup->GetGoldLimitForMultiplier(multiplier);
}

}  // namespace

// Moves to the next bet, or back to the first when the next is past the end of the list, above the
// level's maximum or too dear for the current gun. With a bullet price of 2, a next bet of 5 needs
// at least 10 gold. Without a gun there is no price to test, so the bet stays as it is.
int KyPlayerController::TurnBetMultiplier() {
    if (!currentGun) return GetCurrentBetMultiplier();
    const auto& bets = KyGameConstant::BET_MULTIPLIERS;
    const ConfigLevelRecord* level = ConfigManager::configLevel->GetLevel(Level());
    const std::size_t next = betMultiplierIndex + 1;
    // The range test has to come first because it guards bets[next], and the test of level guards
    // level->maxBet. A missing level record counts as not allowed and sends the bet back to index
    // 0.
    const bool isAllowed = next < bets.size() && Gold() >= bets[next] * currentGun->ConfigGun()->bulletPrice && level &&
                           bets[next] <= level->maxBet;
    const std::size_t before = std::exchange(betMultiplierIndex, isAllowed ? next : 0);
    // Falling back to index 0 from index 0 is no change, so the HUD is left alone.
    if (betMultiplierIndex != before) {
        UpdatePowerupIcons();
        UpdateMinCoin();
    }
    return GetCurrentBetMultiplier();
}

void KyPlayerController::UpdateMinCoin() {
    goldHudPanel->SetMinCoin(GetCurrentBetMultiplier() * currentGun->ConfigGun()->bulletPrice);
}

void KyPlayerController::MountFirstGun() {
    gunHudPanel->Init();
    _SetCurrentGun(ConfigManager::configGun->GetGunByID(kFirstGun));
}

void KyPlayerController::UnmountGun() {
    // A swap is cut short here, with the anchor perhaps partway down. The tweens are stopped
    // first, or they would go on moving the anchor after it is put back where the swap found it.
    if (IsSwappingGun()) {
        Tween::StopAll(*gunAnchor);
        gunAnchor->SetLocalPosition(gunAnchorPos_);
        targetGunID_ = kNoGun;
    }
    if (currentGun) KyGunManager::Instance().DespawnGun(*currentGun);
    currentGun = nullptr;
    isDragging = false;
}

// Refused while a swap is running; otherwise gunAnchorPos_ would be overwritten with a position in
// mid-move and the gun would come to rest there. Two normal guns are exchanged at once, but if
// either the old or the new one is special the anchor sinks and rises again.
void KyPlayerController::SetCurrentGun(int id) {
    const ConfigGunRecord* configGun = ConfigManager::configGun->GetGunByID(id);
    if (IsSwappingGun() || !configGun || !currentGun || currentGun->Id() == id) return;
    if (IsSpecialGun(id) || IsSpecialGun(currentGun->Id())) {
        SetCurrentGun_Special(id);
    } else {
        _SetCurrentGun(configGun);
    }
}

// Swaps at once, with no sinking and rising even for a special gun. A null record from the lookup
// leaves the current gun in place.
void KyPlayerController::SetCurrentGun(const std::string& name) {
    _SetCurrentGun(ConfigManager::configGun->GetGunByName(name));
}

void KyPlayerController::_SetCurrentGun(const ConfigGunRecord* configGun) {
    if (!configGun) return;
    // Read before Mount, which fills currentGun. The first gun of a seat appears without the
    // switch effect and sound.
    const bool isFirst = !currentGun;
    Mount(*configGun);
    UpdateMinCoin();
    if (isFirst) return;
    gunHudPanel->SpawnSwitchGunEffect();
    KyAudioManager::Instance().PlaySound("sound_switch");
}

void KyPlayerController::Mount(const ConfigGunRecord& configGun) {
    KyGunManager& guns = KyGunManager::Instance();
    if (currentGun) guns.DespawnGun(*currentGun);
    currentGun = guns.SpawnGun(configGun, *this);
    if (!IsSpecialGun(configGun.id)) gunHudPanel->EnableBet();
    gunHudPanel->UpdateUI();
}

// Starts the swap: the anchor straightens (0.25), sinks (0.5) and rises (0.5), 1.25 of tween time
// in all. The target and the resting position are kept in fields because the later callbacks need
// them.
void KyPlayerController::SetCurrentGun_Special(int id) {
    targetGunID_ = id;
    gunAnchorPos_ = gunAnchor->LocalPosition();
    KyAudioManager::Instance().PlaySound("sound_switch_special");
    Tween::RotateTo(*this, *gunAnchor, kNoRotation, kStraightenTime).OnComplete([this] { OnCompleteRotate(); });
}

void KyPlayerController::OnCompleteRotate() {
    const Vec3 sunken{gunAnchorPos_.x, gunAnchorPos_.y, kSunkenZ};
    Tween::MoveTo(*this, *gunAnchor, sunken, kSinkTime).Eased(Ease::InBack).OnComplete([this] { OnCompleteHide(); });
}

// The guns are exchanged while the anchor is at its lowest point, so the old one goes down and the
// new one comes up.
void KyPlayerController::OnCompleteHide() {
    _SetCurrentGun_Special(targetGunID_);
    Tween::MoveTo(*this, *gunAnchor, gunAnchorPos_, kSinkTime).Eased(Ease::OutBack).OnComplete([this] {
        OnCompleteShow();
    });
}

void KyPlayerController::_SetCurrentGun_Special(int id) {
    // Remembered only on the way from a normal gun to a special one. Going on from one special gun
    // to another keeps the earlier normal gun as the one to return to.
    if (IsSpecialGun(id) && !IsSpecialGun(currentGun->Id())) lastNormalGunID = currentGun->Id();
    // SetCurrentGun found a record for this id before it began the swap, so the pointer is used
    // without a test.
    Mount(*ConfigManager::configGun->GetGunByID(id));
    KyAudioManager::Instance().PlaySound("sound_switch_special");
}

void KyPlayerController::LoadPowerups() {
    powerups.clear();
    for (const auto& [key, meter] : profile_->Powerups().value_or(KyPlayerProfile::Meters())) {
        // The profile keys its meters by the bet as text. A key that is not a number is skipped
        // here, but stays in the profile.
        if (const std::optional<int> bet = ParseNumber<int>(key)) powerups[*bet] = meter;
    }
    ProfileUpdate(KyProfileProperty::POWER_UP);
    UpdatePowerupIcons();
}

void KyPlayerController::ProfileUpdate(std::string_view prop) {
    if (prop != KyProfileProperty::POWER_UP || !profile_) return;
    // Begins with what is stored and overwrites only the bets held in powerups, so that entries
    // this seat has not loaded survive the write.
    KyPlayerProfile::Meters stored = profile_->Powerups().value_or(KyPlayerProfile::Meters());
    for (const auto& [bet, meter] : powerups) stored[std::to_string(bet)] = meter;
    profile_->SetProperty(KyProfileProperty::POWER_UP, std::move(stored));
}

void KyPlayerController::IncreasePowerup(int multiplier, int bulletPrice) {
    const int cap = MeterCap(multiplier);
    std::int64_t& meter = powerups[multiplier];
    // The inner min pulls down a meter that already exceeds the cap. With a cap of 100, a meter of
    // 95, a multiplier of 5 and a bullet price of 2, the sum of 105 is cut to 100. As the result
    // cannot pass the cap, testing for equality below is enough to detect a full meter.
    meter = std::min<std::int64_t>(std::min<std::int64_t>(meter, cap) + multiplier * bulletPrice, cap);
    if (meter == cap && skillPanel) {
        skillPanel->SetPowerupGun(true);
        KyAudioManager::Instance().PlaySound("sound_enable_powerup");
    }
    gunHudPanel->UpdatePowerupBar(meter, cap);
    ProfileUpdate(KyProfileProperty::POWER_UP);
}

void KyPlayerController::IncreasePowerup(int powerupID) {
    if (powerupID == KyGameConstant::NUKE_GUN) {
        SetNuke(SaturatingAdd(Nuke(), 1));
        ProfileUpdate(KyProfileProperty::NUKE);
    } else if (powerupID == KyGameConstant::LIGHTNING_GUN) {
        SetLightning(SaturatingAdd(Lightning(), 1));
        ProfileUpdate(KyProfileProperty::LIGHTNING);
    }
}

// The stock is lowered and reported before it is tested, so spending the last one (1 to 0) brings
// back the normal gun. An id that is neither weapon only refreshes the icons.
void KyPlayerController::DecreasePowerup(int powerupID) {
    if (powerupID == KyGameConstant::NUKE_GUN) {
        SetNuke(Nuke() - 1);
        ProfileUpdate(KyProfileProperty::NUKE);
        if (Nuke() < 1) RestoreNormalGun();
    } else if (powerupID == KyGameConstant::LIGHTNING_GUN) {
        SetLightning(Lightning() - 1);
        ProfileUpdate(KyProfileProperty::LIGHTNING);
        if (Lightning() < 1) RestoreNormalGun();
    }
    UpdatePowerupIcons();
}

void KyPlayerController::ResetPowerup(int multiplier) {
    // Set to 0 rather than erased: ProfileUpdate above copies only the entries it finds, so an
    // erased meter would keep its old value in the profile.
    powerups[multiplier] = 0;
    ProfileUpdate(KyProfileProperty::POWER_UP);
    ShowMeter(0, 0, false);
    gunHudPanel->EnableBet();
    RestoreNormalGun();
}

void KyPlayerController::UpdatePowerupIcons() {
    const int bet = GetCurrentBetMultiplier();
    const int cap = MeterCap(bet);
    // Uses find because operator[] would add an empty meter for every bet that is merely looked
    // at. A bet without a meter shows as 0 and is not full, whatever its cap.
    const auto entry = powerups.find(bet);
    const bool hasMeter = entry != powerups.end();
    ShowMeter(hasMeter ? entry->second : 0, cap, hasMeter && entry->second >= cap);
    if (!skillPanel) return;
    skillPanel->SetLightningGun(Lightning());
    skillPanel->SetNukeGun(Nuke());
}

void KyPlayerController::ShowMeter(std::int64_t meter, int cap, bool isFull) {
    if (skillPanel) skillPanel->SetPowerupGun(isFull);
    gunHudPanel->UpdatePowerupBar(meter, cap);
}

}  // namespace sb
