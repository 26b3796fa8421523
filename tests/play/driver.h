#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/offscreen_display.h"
#include "platform/services.h"
#include "platform/system/real_clock.h"
#include "play/errors.h"
#include "play/options.h"
#include "play/stand_ins.h"

namespace sb::play {

// The data home of one run, made ready as the options say. A temporary one is removed with this.
class DataHome {
public:
    explicit DataHome(const Options& options);
    ~DataHome();
    DataHome(const DataHome&) = delete;
    DataHome& operator=(const DataHome&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
    bool isTemporary_;
};

// The real game on a simulated clock, with a player's means to act on it: for scripts, tests and benchmarks. Whatever
// goes wrong throws Failure, and so does any frame in which the engine catches an exception or misses an asset.
// Points are on the engine's screen, y up. There is one driver at a time; its end is an orderly quit.
class Driver {
public:
    using SetUp = std::function<void(Engine&)>;

    static constexpr double kClickPatience = 15;
    static constexpr double kUntilPatience = 600;

    // Registers the game's content and asks for "Intro".
    static void StartGame(Engine& engine);

    // Runs the first frame, so the first scene is there.
    explicit Driver(const Options& options = {}, const SetUp& setUp = StartGame);

    // One frame.
    void Step();
    // One frame that comes late.
    void Stall(double seconds);
    void Wait(double seconds);
    // Runs frames until the condition holds; false when it still does not after `patience` seconds.
    bool WaitUntil(const std::function<bool()>& condition, double patience = kUntilPatience);
    double Seconds() const { return clock.seconds; }
    // The data home, which outlasts the run when the options named it.
    const std::string& DataPath() const { return dataHome_.Path(); }
    // Where `note` keeps its values, in the data home.
    std::string NotesPath() const { return DataPath() + "/play-notes"; }

    // Queues a finger's event for the next frame.
    void Touch(InputEvent::Kind kind, int finger, Vec2 point);
    void Tap(Vec2 point);
    // Taps the first object of that path that a finger would reach, once there is one.
    void Click(std::string_view path);
    void PressKey(Key key);
    void Type(std::string_view text);

    Picture Capture() { return display.Capture(engine.Draw()); }
    void Screenshot(const std::string& file);

private:
    void Pace();
    void RunFrame();
    void CheckHealth() const;

    const Options options_;
    const int exceptionsAtStart_ = CaughtExceptionCount();
    DataHome dataHome_;
    std::int64_t frames_ = 0;
    double secondsStalled_ = 0;
    double httpIdleAt_ = 0;
    RealClock realClock_;
    std::optional<double> realStart_;
    FramePacer pacer_;

public:
    Services services;
    SimulatedClock clock;
    ScriptedInput input;
    // Set its `drawsEveryFrame` to measure drawing too.
    OffscreenDisplay display;
    SilentAudio audio;
    PretendSystem system;
    Engine engine;
    // The names of the scenes and dialogs that the monkey has seen, and of the objects it has tapped.
    std::set<std::string> visited;
    // Called after every frame, for what a script keeps track of over many frames.
    std::vector<std::function<void()>> watchers;
};

}  // namespace sb::play
