/*
 * Runs the game a frame at a time: devices are polled, components act on the results, and the
 * world they leave is drawn. Each key, text or finger event is offered to the developer GUI first,
 * then to a running overlay, and what neither takes goes to input and then to pointers. The
 * constructor publishes the engine in current_, on which Input::Get() and PointerRouter::Get()
 * rely. An overlay that appears goes through Interrupt, which ends the touches already under way.
 */
#include "engine/engine.h"

#include "engine/render/scene_renderer.h"
#include "engine/ui/overlay.h"

namespace sb {

// Members are built in the header's order, so seeds_ is ready when NewSeed() draws from it for
// random, and routines exists before world is given it.
Engine::Engine(const Devices& machine)
    : seeds_(machine.clock.Seed()),
      startedAt_(machine.clock.SteadySeconds()),
      renderer_(std::make_unique<SceneRenderer>()),
      devices(machine),
      random(NewSeed()),
      resources(machine.files),
      input(machine.input),
      http(machine.http),
      peers(machine.lan),
      world(routines) {
    current_ = this;
}

Engine::~Engine() {
    // The hooks run while the scene still stands, and the save follows them and the destruction so
    // that preferences changed by either are stored.
    world.NotifyAll([](Component& component) { component.OnApplicationQuit(); });
    world.DestroyEverything();
    devices.preferences.Save();
    current_ = nullptr;
}

void Engine::RunFrame() {
    Simulate();
    if (devices.display.WantsFrame()) devices.display.Present(Draw());
}

void Engine::Simulate() {
    clock.Advance(devices.clock.SteadySeconds() - startedAt_);
    routines.BeginFrame(clock.gameTime);
    DeliverInput();
    peers.Deliver();
    http.Deliver();

    world.StartNewComponents();
    world.UpdateComponents();

    routines.RunDue();
    tweens.Step(static_cast<float>(clock.delta));
    if (developerGui) RunGuiPass();

    world.DestroyDoomed();
    if (world.LoadRequestedScene()) {
        clock.keepsUpWithRealTime = false;
        world.StartNewComponents();
    }
}

const DrawList& Engine::Draw() {
    DrawList& list = renderer_->Draw(world, devices.display.PixelScale());
    if (developerGui) developerGui->Draw(list);
    return list;
}

void Engine::RunGuiPass() {
    developerGui->BeginPass();
    world.NotifyAll([](Component& component) { component.OnGUI(); });
    developerGui->EndPass();
}

void Engine::Interrupt(Overlay& overlay) {
    overlays_.emplace_back(overlay);
    while (!input.Fingers().empty()) {
        // A copy, since delivering the cancel erases this finger from the list; that erasure is
        // also what ends the loop.
        const Finger finger = input.Fingers().front();
        const InputEvent lift{.kind = InputEvent::Kind::FingerCancel, .finger = finger.id, .position = finger.position};
        input.Deliver(lift);
        pointers.Deliver(lift);
    }
}

bool Engine::IsTakenByOverlay(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    // With the finished overlays gone, back() below is the newest one still running.
    std::erase_if(overlays_, [](const Ref<Overlay>& overlay) { return !overlay || !overlay->IsRunning(); });
    if (overlays_.empty()) return false;
    // A press swallowed here never becomes held in input, so its release is recognised below as
    // the overlay's too.
    if (event.kind == Kind::KeyDown || event.kind == Kind::Text) return true;
    // A key that went down before the overlay came is still the game's to see released.
    if (event.kind != Kind::KeyUp || input.IsHeld(event.key)) return false;
    Overlay& front = *overlays_.back();
    if (event.key == Key::Back) Guard(front, [&] { front.OnBack(); });
    return true;
}

void Engine::DeliverInput() {
    events_.clear();
    devices.input.Poll(events_);
    // This clears the last frame's presses, so it must come before the loop that records the new
    // ones.
    input.BeginFrame(developerGui && developerGui->WantsTyping());
    for (const InputEvent& event : events_) {
        if (event.kind == InputEvent::Kind::Quit) {
            Quit();
        } else if (event.kind == InputEvent::Kind::Pause || event.kind == InputEvent::Kind::Resume) {
            const bool paused = event.kind == InputEvent::Kind::Pause;
            world.NotifyAll([paused](Component& component) { component.OnApplicationPause(paused); });
            if (paused) devices.preferences.Save();
        } else if (!(developerGui && developerGui->Take(event)) && !IsTakenByOverlay(event)) {
            // The table and the UI both judge a finger by the screen as the player saw it: a shot that opens a
            // dialog does not also press what appears under the finger.
            const bool isDown = event.kind == InputEvent::Kind::FingerDown;
            // Held as a Ref because handlers called by input.Deliver may destroy the object before
            // pointers hears of the press.
            const Ref<GameObject> touched = isDown ? PointerRouter::ReachableAt(event.position) : nullptr;
            input.Deliver(event);
            pointers.Deliver(event, touched);
        }
    }
}

}  // namespace sb
