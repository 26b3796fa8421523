#pragma once

#include <chrono>

#include "engine/devices/clock_device.h"

namespace sb {

// The machine's clocks, time zone and entropy.
class RealClock final : public ClockDevice {
public:
    double SteadySeconds() override;
    DateTime LocalTime() override;
    int UtcOffsetSeconds() override;
    std::uint64_t Seed() override;
};

// Holds a loop to a frame rate by sleeping. Time lost to a stall is not made up with a burst of frames.
class FramePacer {
public:
    void WaitForNextFrame(double framesPerSecond);

private:
    std::chrono::steady_clock::time_point due_ = std::chrono::steady_clock::now();
};

}  // namespace sb
