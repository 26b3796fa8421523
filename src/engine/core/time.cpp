/*
 * Gives free functions over the clock state that the engine holds, while the local time and UTC
 * offset are asked of the clock device on each call.
 */
#include "engine/core/time.h"

#include "engine/engine.h"

namespace sb::Time {

float DeltaTime() {
    return static_cast<float>(Engine::Get().clock.delta);
}

float RealDeltaTime() {
    return static_cast<float>(Engine::Get().clock.realDelta);
}

double GameTime() {
    return Engine::Get().clock.gameTime;
}

double RealTime() {
    return Engine::Get().clock.realTime;
}

// The step through 64 bits makes a large total wrap instead of overflowing the conversion from
// double: 2147483648 ms reads as -2147483648.
std::int32_t TickCount() {
    // The nudge keeps 0.5 s, summed from thirty frames, from reading as 499 ms.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(RealTime() * 1000 + 1e-6));
}

std::int64_t FrameCount() {
    return Engine::Get().clock.frame;
}

float TimeScale() {
    return Engine::Get().clock.scale;
}

void SetTimeScale(float scale) {
    // A negative scale is stored as 0, so -0.5 stops scaled time and cannot turn it back.
    Engine::Get().clock.scale = std::max(scale, 0.0f);
}

void SetKeepsUpWithRealTime(bool keepsUp) {
    Engine::Get().clock.keepsUpWithRealTime = keepsUp;
}

DateTime Now() {
    return Engine::Get().devices.clock.LocalTime();
}

int UtcOffsetSeconds() {
    return Engine::Get().devices.clock.UtcOffsetSeconds();
}

}  // namespace sb::Time
