/*
 * Measures what a gun pays back by letting autoplay sit in a seat that keeps count. MeasureOdds
 * registers its own single-play scene around that seat, plays for the given time and copies the
 * tallies out. The seat's overrides hand each event on to the base class, which still decides the
 * outcome. Expected pay is gathered by kind during play and summed at the end.
 */
#include "play/odds.h"

#include <algorithm>

#include "data/config_records.h"
#include "gameplay/fish/fish.h"
#include "gameplay/guns/gun.h"
#include "play/autoplay.h"
#include "play/single_play.h"
#include "scenes/table/hud.h"
#include "scenes/table/table.h"

namespace sb::play {
namespace {

// The single player's seat, keeping count.
class TallySeat final : public KyPlayerController {
public:
    Odds odds;

private:
    // Adds what the roll is worth on average, whatever its result. With a payout rate of 90, a
    // multiplier of 1, a kind's rate of 0.05 and a price of 20, the share is 0.9, the chance 0.045
    // and the expected pay 0.9. A chance is capped at 1: a share of 3 at a rate of 0.5 and a price
    // of 2 adds 2, not 3.
    bool RollKill(const KyGun& gun, const KyFish& fish, int& powerupID) override {
        const ConfigFishRecord& kind = *fish.configFish;
        const double share = currentLevel_->payoutRate / 100.0 * gun.ConfigGun()->hitRateMultiplier;
        Odds::Kind& tally = odds.kinds[kind.id];
        ++tally.rolls;
        tally.expected += std::min(share * kind.rate, 1.0) * kind.price;
        if (kind.price > 0) tally.expectedAtPrice += std::min(share / kind.price, 1.0) * kind.price;
        ++odds.rolls;
        const bool dies = KyPlayerController::RollKill(gun, fish, powerupID);
        // Must follow the base call, which takes powerupID by reference and may change it.
        odds.drops += IsSpecialGun(powerupID);
        return dies;
    }

    void OnFireBullet(int gunID, int betMultiplier, int bulletPrice) override {
        ++odds.shots;
        odds.staked += betMultiplier * bulletPrice;
        KyPlayerController::OnFireBullet(gunID, betMultiplier, bulletPrice);
    }

    void OnImpactSettled(const KyGun& gun, int betMultiplier, const Haul& haul) override {
        ++odds.impacts;
        odds.caught += haul.coins;
        KyPlayerController::OnImpactSettled(gun, betMultiplier, haul);
    }
};

void BuildTallyScene() {
    const Table table = AddTable("sea_single");
    auto& seat = AddSeat<TallySeat>(table, "Player");
    LetSteerFromAnywhere(seat);
    GameObject& console = AddConsole(table.hud, "Console");
    AddGunPanel(console, seat);
    AddGoldPanel(console, &seat);
}

}  // namespace

// A percentage of the stake, so it means something only after a shot has been staked.
double Odds::AtPrices() const {
    double atPrices = 0;
    for (const auto& [id, kind] : kinds) atPrices += kind.expectedAtPrice;
    return 100 * atPrices / staked;
}

Odds MeasureOdds(int gunID, double seconds, std::uint64_t seed) {
    Driver game(WithoutAds(seed), [](Engine& engine) {
        Driver::StartGame(engine);
        engine.world.RegisterScene(KyScenes::Single, BuildTallyScene);
    });
    // The cast holds only because the scene registered above seats a TallySeat; any other seat
    // type here would be undefined behaviour.
    auto& seat = static_cast<TallySeat&>(SitDown(game, gunID));
    Autoplay(game, seconds);
    // Copied while the game still lives. The total is filled in on this copy alone; the seat's own
    // stays 0.
    Odds odds = seat.odds;
    for (auto& [id, kind] : odds.kinds) odds.expected += kind.expected;
    return odds;
}

}  // namespace sb::play
