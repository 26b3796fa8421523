#pragma once

#include <cstdint>
#include <map>

namespace sb::play {

// What one gun gave back in single play, at bet 1 from a new game, to the fair player in the real seasons.
struct Odds {
    // The rolls on one kind of fish, and what they pay on average: at its own rate, and at one over its price.
    struct Kind {
        double rolls = 0;
        double expected = 0;
        double expectedAtPrice = 0;
    };

    double shots = 0;
    double staked = 0;
    double impacts = 0;
    double rolls = 0;
    double caught = 0;
    // What the same rolls pay on average: the figure to tune by, as luck has no part in it.
    double expected = 0;
    double drops = 0;
    // By the id of the kind.
    std::map<int, Kind> kinds;

    double CaughtFor100() const { return 100 * caught / staked; }
    double WithoutLuck() const { return 100 * expected / staked; }
    // What the same rolls would pay on average if every kind's rate were one over its price.
    double AtPrices() const;
};

// Plays so many seconds of autoplay with the gun.
Odds MeasureOdds(int gunID, double seconds, std::uint64_t seed);

}  // namespace sb::play
