#pragma once

#include <cstdint>

#include "engine/core/date_time.h"

namespace sb {

// Where all time and chance come from. Replace it, and a whole game replays exactly.
class ClockDevice {
public:
    virtual ~ClockDevice() = default;

    // Seconds on a clock that never goes back; its origin does not matter.
    virtual double SteadySeconds() = 0;
    virtual DateTime LocalTime() = 0;
    virtual int UtcOffsetSeconds() = 0;
    // Asked once; every generator in the game is seeded from it.
    virtual std::uint64_t Seed() = 0;
};

// A clock that moves only when told to.
class SimulatedClock final : public ClockDevice {
public:
    double SteadySeconds() override { return seconds; }
    DateTime LocalTime() override { return start.AddSeconds(seconds); }
    int UtcOffsetSeconds() override { return utcOffset; }
    std::uint64_t Seed() override { return seed; }

    double seconds = 0;
    DateTime start = DateTime::FromParts({.year = 2027, .month = 1, .day = 5, .hour = 10});
    int utcOffset = 0;
    std::uint64_t seed = 1;
};

}  // namespace sb
