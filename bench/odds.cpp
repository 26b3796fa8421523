// Measures what the guns give back in single play, as rows of the table in the README's notes on tuning.
//
//     odds HOURS GUN...
//
// Each gun is played at bet 1 by the driver's fair player, from a new game, in the real seasons.
#include "play/odds.h"

#include <fmt/core.h>

#include "framework/parse.h"

int main(int argc, char** argv) {
    const std::optional<double> hours = argc > 2 ? sb::ParseNumber<double>(argv[1]) : std::nullopt;
    if (!hours) {
        fmt::print(stderr, "usage: odds HOURS GUN...\n");
        return 2;
    }
    fmt::print(
        "| gun | gold staked | shots that hit | rolls a hit | caught for 100 | without luck | minutes a drop |\n");
    fmt::print("| --- | --- | --- | --- | --- | --- | --- |\n");
    for (int i = 2; i < argc; ++i) {
        const int gunID = sb::ParseNumber<int>(argv[i]).value_or(1);
        const sb::play::Odds odds = sb::play::MeasureOdds(gunID, *hours * 3600, static_cast<std::uint64_t>(gunID));
        fmt::print("| {} | {:.0f} | {:.0f}% | {:.2f} | {:.1f} | {:.1f} | {:.1f} |\n", gunID, odds.staked,
                   100 * odds.impacts / odds.shots, odds.rolls / odds.impacts, odds.CaughtFor100(), odds.WithoutLuck(),
                   *hours * 60 / odds.drops);
    }
}
