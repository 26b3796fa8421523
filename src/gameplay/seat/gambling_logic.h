#pragma once

#include "engine/core/random.h"
#include "framework/singleton.h"

namespace sb {

class KyFish;
class KyGun;
struct ConfigLevelRecord;

// The only chance in the payout: whether a fish that was hit dies, and whether it drops a special weapon. All the seats
// of a scene draw from its one generator.
class KyGamblingLogic final : public SingletonMono<KyGamblingLogic> {
public:
    static constexpr int MULTIPLIER_ROUND_NUMBER = 100000;
    static constexpr int kNoDrop = -1;

    KyGamblingLogic();

    // At the level's payout rate; without a level nothing dies.
    bool FishWillBeDie(const KyGun* gun, const KyFish* fish, const ConfigLevelRecord* levelRecord, int& powerupID);
    // The payout rate is in percent. Only a kill by a normal gun can drop a weapon.
    bool FishWillBeDie(const KyGun* gun, const KyFish* fish, int payoutRate, float scalar, int& powerupID);
    // The id of the lightning or the nuke, or kNoDrop.
    int CalculatePowerupsDrop(int fishID);

    Random randomGenerator;

private:
    bool Roll(float probability);
};

}  // namespace sb
