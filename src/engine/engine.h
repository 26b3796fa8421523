#pragma once

#include <memory>

#include "engine/core/frame_clock.h"
#include "engine/core/random.h"
#include "engine/developer_gui.h"
#include "engine/devices/devices.h"
#include "engine/input/input.h"
#include "engine/input/pointer_router.h"
#include "engine/net/http.h"
#include "engine/net/peers.h"
#include "engine/resources.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"

namespace sb {

class Overlay;
class SceneRenderer;

// Ties the engine's parts together and runs them a frame at a time. There is one at a time, and it does not own the
// loop: `while (!engine.HasQuit()) engine.RunFrame();`. Its destructor is the orderly quit.
class Engine {
public:
    explicit Engine(const Devices& machine);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get() { return *current_; }

    // Simulates, then draws if the display wants a frame.
    void RunFrame();
    // Clocks, input, LAN and HTTP; Start and Update; routines and tweens; the developer GUI; destruction; a
    // requested scene load.
    void Simulate();
    // The world as it stands, valid until the next call.
    const DrawList& Draw();

    void Quit() { hasQuit_ = true; }
    bool HasQuit() const { return hasQuit_; }

    std::uint64_t NewSeed() { return seeds_.NextBits(); }

    // For an Overlay that has just appeared.
    void Interrupt(Overlay& overlay);

private:
    void DeliverInput();
    bool IsTakenByOverlay(const InputEvent& event);
    void RunGuiPass();

    static inline Engine* current_ = nullptr;

    Random seeds_;
    double startedAt_;
    bool hasQuit_ = false;
    std::vector<InputEvent> events_;
    std::vector<Ref<Overlay>> overlays_;  // the newest last
    std::unique_ptr<SceneRenderer> renderer_;

public:
    const Devices devices;
    FrameClock clock;
    Random random;
    Resources resources;
    RoutineScheduler routines;
    TweenRunner tweens;
    Input input;
    PointerRouter pointers;
    Http http;
    Peers peers;
    World world;
    // None in the player's program.
    std::unique_ptr<DeveloperGui> developerGui;
};

}  // namespace sb
