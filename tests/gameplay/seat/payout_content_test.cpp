// What the shipped guns and fish give back to a fair player, against the aim of the README's notes on tuning.
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "data/config_tables.h"
#include "play/odds.h"

namespace sb::test {
namespace {

constexpr double kLeast = 90;
constexpr double kMost = 105;
// Long enough for a gun's figure to stay within a point or two of its long run, whatever the seed.
constexpr double kPlaySeconds = 30 * 60;

std::string TableText(const char* name) {
    std::ostringstream text;
    text << std::ifstream(std::string(SEABRAWL_BAKED_ASSETS) + "/Config/" + name + ".tsv").rdbuf();
    return text.str();
}

// The rows of ConfigFish that put the return where it is: those whose rate is not one over their price.
std::string Culprits(const play::Odds& odds, const ConfigFish& fish, const ConfigGunRecord& gun) {
    std::vector<std::pair<double, std::string>> rows;
    for (const auto& [id, kind] : odds.kinds) {
        const ConfigFishRecord* row = fish.GetFishByID(id);
        const double excess = 100 * (kind.expected - kind.expectedAtPrice) / odds.staked;
        if (!row || std::abs(excess) < 0.1) continue;
        rows.emplace_back(
            -std::abs(excess),
            fmt::format("\n  {} (id {}): rate {} at price {}, where one over its price is {:.4g}; its "
                        "{:.1f}% of the rolls gave back {:.1f} for 100 staked, and would give back {:.1f} at that rate",
                        row->name, id, row->rate, row->price, 1.0 / row->price, 100 * kind.rolls / odds.rolls,
                        100 * kind.expected / odds.staked, 100 * kind.expectedAtPrice / odds.staked));
    }
    std::ranges::sort(rows);
    std::string text =
        fmt::format("\nWith every rate one over its price, the same rolls would give back {:.1f}.", odds.AtPrices());
    if (rows.empty()) {
        return text +
               fmt::format(
                   "\nEvery rate of ConfigFish is one over its price, so the gun and the fullness of the sea set "
                   "it: a roll gives back payoutRate / 100 (ConfigLevel) x hitRateMultiplier ({} in ConfigGun) "
                   "of the fish's price, and {:.0f}% of its shots of {} gold hit, with {:.2f} rolls a hit. A "
                   "fuller sea is hit more often and puts more fish in a net: after adding fish or routes, thin "
                   "the seasons or lower the multipliers, and measure the table of the notes on tuning again.",
                   gun.hitRateMultiplier, 100 * odds.impacts / odds.shots, gun.bulletPrice, odds.rolls / odds.impacts);
    }
    text += " These rows of ConfigFish take it there:";
    for (const auto& [excess, row] : rows) text += row;
    return text;
}

// The names of the normal guns in the baked table, each its own case.
std::vector<std::string> NormalGuns() {
    ConfigGun guns;
    guns.LoadFromString(TableText("ConfigGun"));
    std::vector<std::string> names;
    for (const ConfigGunRecord& gun : guns) {
        if (gun.id < 100) names.push_back(gun.name);
    }
    return names;
}

class PayoutContent : public testing::TestWithParam<std::string> {};

TEST_P(PayoutContent, GivesBackWhatTheTuningAimsAt) {
    ConfigGun guns;
    guns.LoadFromString(TableText("ConfigGun"));
    const ConfigGunRecord& gun = *guns.GetGunByName(GetParam());
    ConfigFish fish;
    fish.LoadFromString(TableText("ConfigFish"));
    const play::Odds odds = play::MeasureOdds(gun.id, kPlaySeconds, static_cast<std::uint64_t>(gun.id));
    ASSERT_GT(odds.staked, 0) << gun.name << " never fired";
    const double back = odds.WithoutLuck();
    EXPECT_TRUE(back >= kLeast && back <= kMost)
        << fmt::format(
               "{} (id {}) gives back {:.1f} for 100 staked without luck, outside the {} to {} that the "
               "README's notes on tuning aim at.",
               gun.name, gun.id, back, kLeast, kMost)
        << Culprits(odds, fish, gun);
}

INSTANTIATE_TEST_SUITE_P(EachGun, PayoutContent, testing::ValuesIn(NormalGuns()),
                         [](const auto& gun) { return gun.param; });

}  // namespace
}  // namespace sb::test
