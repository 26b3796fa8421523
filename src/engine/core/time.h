#pragma once

#include <cstdint>

#include "engine/core/date_time.h"

// The engine's clocks. Game, real and tick time stand still within a frame.
namespace sb::Time {

// Game seconds since the last frame: scaled, and capped so that a stall does not teleport anything.
float DeltaTime();
// Real seconds since the last frame.
float RealDeltaTime();
// Game seconds since start-up.
double GameTime();
// Real seconds since start-up.
double RealTime();
// Real milliseconds since start-up; wraps after 24.8 days.
std::int32_t TickCount();
std::int64_t FrameCount();

float TimeScale();
void SetTimeScale(float scale);

// Lifts or restores the cap on DeltaTime, for play that must keep step with another machine. A scene load restores it.
void SetKeepsUpWithRealTime(bool keepsUp);

// The device's local date and time.
DateTime Now();
// Local time minus UTC.
int UtcOffsetSeconds();

}  // namespace sb::Time
