/*
 * Settles a hit by comparing random rolls with chances from the config. The level's payout rate
 * joins the rates of fish and gun in the chance of a kill, and a kill by a gun that is not special
 * goes on to roll for a drop. The drop is set to kNoDrop first, so an early return leaves it
 * valid.
 */
#include "gameplay/seat/gambling_logic.h"

#include "data/config_manager.h"
#include "engine/core/time.h"
#include "framework/constants.h"
#include "gameplay/fish/fish.h"
#include "gameplay/guns/gun.h"

namespace sb {

KyGamblingLogic::KyGamblingLogic() : randomGenerator(static_cast<std::uint64_t>(Time::Now().ticks & 0xFFFF)) {}

bool KyGamblingLogic::FishWillBeDie(const KyGun* gun, const KyFish* fish, const ConfigLevelRecord* levelRecord,
                                    int& powerupID) {
    powerupID = kNoDrop;
    return levelRecord && FishWillBeDie(gun, fish, levelRecord->payoutRate, 1, powerupID);
}

bool KyGamblingLogic::FishWillBeDie(const KyGun* gun, const KyFish* fish, int payoutRate, float scalar,
                                    int& powerupID) {
    powerupID = kNoDrop;
    if (!gun || !gun->ConfigGun() || !fish || !fish->configFish) return false;
    const float payout = static_cast<float>(payoutRate) / 100;
    // With a payout of 50 percent, a fish rate of 0.5 and both multipliers at 1, the chance is
    // 0.25: a roll up to 25000 kills.
    if (!Roll(Clamp01(payout * fish->configFish->rate * gun->ConfigGun()->hitRateMultiplier * scalar))) return false;
    if (!IsSpecialGun(gun->Id())) powerupID = CalculatePowerupsDrop(fish->configFish->id);
    return true;
}

int KyGamblingLogic::CalculatePowerupsDrop(int fishID) {
    // A fish's first rate, filed under the power-up gun, is its chance of dropping anything at all.
    const ConfigFish::Rates* rates = ConfigManager::configFish->GetPowerupRates(fishID);
    if (!rates || !Roll(rates->at(KyGameConstant::POWERUP_GUN))) return kNoDrop;
    // Once something drops it is one or the other: rates of 0.1 and 0.5 give 5 percent for each.
    return Roll(rates->at(KyGameConstant::LIGHTNING_GUN)) ? KyGameConstant::LIGHTNING_GUN : KyGameConstant::NUKE_GUN;
}

bool KyGamblingLogic::Roll(float probability) {
    const int roll = randomGenerator.Next() % MULTIPLIER_ROUND_NUMBER + 1;
    return static_cast<float>(roll) <= probability * MULTIPLIER_ROUND_NUMBER;
}

}  // namespace sb
