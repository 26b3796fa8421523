#pragma once

#include <algorithm>
#include <cstdint>

namespace sb {

// Turns readings of a steady clock into the times of the current frame. Game code reads it through engine/core/time.h.
struct FrameClock {
    static constexpr double kLongestFrame = 0.25;

    void Advance(double secondsSinceStart) {
        realDelta = secondsSinceStart - realTime;
        realTime = secondsSinceStart;
        delta = (keepsUpWithRealTime ? realDelta : std::min(realDelta, kLongestFrame)) * scale;
        gameTime += delta;
        ++frame;
    }

    double realTime = 0;
    double realDelta = 0;
    double gameTime = 0;
    double delta = 0;
    float scale = 1;
    bool keepsUpWithRealTime = false;
    std::int64_t frame = 0;
};

}  // namespace sb
