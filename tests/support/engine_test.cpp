/*
 * Runs an engine by hand: input is queued on the scripted device, the simulated clock moves on,
 * and RunFrame takes both in. Nothing happens between calls, so a test decides how many frames
 * pass.
 */
#include "support/engine_test.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace sb::test {

using Kind = InputEvent::Kind;

EngineTest::EngineTest()
    : engine(std::make_unique<Engine>(devices.AsDevices())),
      previousSink_(Log::SetSink([this](Log::Level, std::string_view line) { log.emplace_back(line); })),
      exceptionsBefore_(CaughtExceptionCount()) {}

// Quits before giving the sink back, so that lines logged on the way out are kept too. The
// exception count belongs to the process, so only the difference matters: 3 before and 5 now must
// match 2 expected.
EngineTest::~EngineTest() {
    Quit();
    Log::SetSink(previousSink_);
    EXPECT_EQ(CaughtExceptionCount() - exceptionsBefore_, expectedExceptions);
    if (!HasFailure()) return;
    for (const std::string& line : log) std::cerr << "log: " << line << '\n';
}

void EngineTest::Quit() {
    EXPECT_TRUE(!engine || expectsMissingAssets || engine->resources.Missing().empty()) << "an asset is missing";
    engine.reset();
}

void EngineTest::Restart() {
    Quit();
    engine = std::make_unique<Engine>(devices.AsDevices());
}

// The old engine's last writes are refused, so `saved` stays as the kill found it, and Reload then
// drops the newer values.
void EngineTest::RestartAfterKill() {
    devices.preferences.failsToWrite = true;
    Restart();
    devices.preferences.failsToWrite = false;
    devices.preferences.Reload();
}

void EngineTest::Pause() {
    devices.input.Push({.kind = InputEvent::Kind::Pause});
    Step();
}

void EngineTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        devices.clock.seconds += 1 / framesPerSecond;
        engine->RunFrame();
    }
}

// Rounds to whole frames: at 60 a second, 0.25 gives 15 frames, and 0.008 gives none.
void EngineTest::Wait(double seconds) {
    Step(static_cast<int>(std::lround(seconds * framesPerSecond)));
}

void EngineTest::Touch(Kind kind, Vec2 point, int finger) {
    devices.input.Push({.kind = kind, .finger = finger, .position = point});
    Step();
}

void EngineTest::Tap(Vec2 point) {
    devices.input.Push({.kind = Kind::FingerDown, .position = point});
    Touch(Kind::FingerUp, point);
}

void EngineTest::Type(std::string text) {
    devices.input.Push({.kind = Kind::Text, .text = std::move(text)});
    Step();
}

void EngineTest::PressKey(Key key) {
    devices.input.Push({.kind = Kind::KeyDown, .key = key});
    devices.input.Push({.kind = Kind::KeyUp, .key = key});
    Step();
}

int EngineTest::Logged(std::string_view text) const {
    return static_cast<int>(
        std::ranges::count_if(log, [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

}  // namespace sb::test
