// Measures what the guns give back in single play, as rows of the table in the README's notes on tuning.
//
//     odds HOURS GUN...
//
// Each gun is played at bet 1 by the driver's fair player, from a new game, in the real seasons.
#include <fmt/core.h>

#include "data/config_records.h"
#include "framework/parse.h"
#include "gameplay/fish/fish.h"
#include "gameplay/guns/gun.h"
#include "play/autoplay.h"
#include "scenes/table/hud.h"
#include "scenes/table/table.h"
#include "single_play.h"

namespace sb::bench {
namespace {

// The single player's seat, keeping count.
class TallySeat final : public KyPlayerController {
public:
    void OnFireBullet(int gunID, int betMultiplier, int bulletPrice) override {
        ++shots;
        staked += betMultiplier * bulletPrice;
        KyPlayerController::OnFireBullet(gunID, betMultiplier, bulletPrice);
    }

    double shots = 0;
    double staked = 0;
    double impacts = 0;
    double rolls = 0;
    double caught = 0;
    // What the same rolls pay on average: the figure to tune by, as luck has no part in it.
    double expected = 0;
    double drops = 0;

private:
    bool RollKill(const KyGun& gun, const KyFish& fish, int& powerupID) override {
        const double chance =
            currentLevel_->payoutRate / 100.0 * fish.configFish->rate * gun.ConfigGun()->hitRateMultiplier;
        expected += std::min(chance, 1.0) * fish.configFish->price;
        ++rolls;
        const bool dies = KyPlayerController::RollKill(gun, fish, powerupID);
        drops += IsSpecialGun(powerupID);
        return dies;
    }

    void OnImpactSettled(const KyGun& gun, int betMultiplier, const Haul& haul) override {
        ++impacts;
        caught += haul.coins;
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

void Measure(int gunID, double hours) {
    play::Driver game(WithoutAds(static_cast<std::uint64_t>(gunID)), [](Engine& engine) {
        play::Driver::StartGame(engine);
        engine.world.RegisterScene(KyScenes::Single, BuildTallyScene);
    });
    const auto& seat = static_cast<TallySeat&>(SitDown(game, gunID));
    play::Autoplay(game, hours * 3600);
    fmt::print("| {} | {:.0f} | {:.0f}% | {:.2f} | {:.1f} | {:.1f} | {:.1f} |\n", gunID, seat.staked,
               100 * seat.impacts / seat.shots, seat.rolls / seat.impacts, 100 * seat.caught / seat.staked,
               100 * seat.expected / seat.staked, hours * 60 / seat.drops);
}

}  // namespace
}  // namespace sb::bench

int main(int argc, char** argv) {
    const std::optional<double> hours = argc > 2 ? sb::ParseNumber<double>(argv[1]) : std::nullopt;
    if (!hours) {
        fmt::print(stderr, "usage: odds HOURS GUN...\n");
        return 2;
    }
    fmt::print(
        "| gun | gold staked | shots that hit | rolls a hit | caught for 100 | without luck | minutes a drop |\n");
    fmt::print("| --- | --- | --- | --- | --- | --- | --- |\n");
    for (int i = 2; i < argc; ++i) sb::bench::Measure(sb::ParseNumber<int>(argv[i]).value_or(1), *hours);
}
