#pragma once

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "support/test_devices.h"

namespace sb::test {

// An engine on stand-in devices and a simulated clock. The test fails if the engine caught an exception or missed an
// asset that the test did not announce.
class EngineTest : public testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    // Quits in an orderly way, and starts a new, empty engine on the same devices.
    void Restart();
    // The same after a kill: no hook saves anything more, and all that was not saved is lost.
    void RestartAfterKill();
    // The game goes to the background, for one frame.
    void Pause();

    void Step(int frames = 1);
    void Wait(double seconds);

    // Each takes one frame. Points are on the screen, from the bottom left.
    void Touch(InputEvent::Kind kind, Vec2 point, int finger = 0);
    void Tap(Vec2 point);
    void Type(std::string text);
    void PressKey(Key key);

    // How many lines of the log hold this text.
    int Logged(std::string_view text) const;

    TestDevices devices;
    std::vector<std::string> log;
    std::unique_ptr<Engine> engine;
    double framesPerSecond = 60;
    int expectedExceptions = 0;
    bool expectsMissingAssets = false;

private:
    void Quit();

    Log::Sink previousSink_;
    int exceptionsBefore_;
};

}  // namespace sb::test
