#include "engine/engine.h"

#include "engine/render/scene_renderer.h"

namespace sb {

Engine::Engine(const Devices& machine)
    : seeds_(machine.clock.Seed()),
      startedAt_(machine.clock.SteadySeconds()),
      renderer_(std::make_unique<SceneRenderer>()),
      devices(machine),
      random(NewSeed()),
      resources(machine.files),
      input(machine.input),
      http(machine.http),
      world(routines) {
    current_ = this;
}

Engine::~Engine() {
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
    http.Deliver();

    world.StartNewComponents();
    world.UpdateComponents();

    routines.RunDue();
    tweens.Step(static_cast<float>(clock.delta));

    world.DestroyDoomed();
    if (world.LoadRequestedScene()) {
        clock.keepsUpWithRealTime = false;
        world.StartNewComponents();
    }
}

const DrawList& Engine::Draw() {
    return renderer_->Draw(world, devices.display.PixelScale());
}

void Engine::DeliverInput() {
    events_.clear();
    devices.input.Poll(events_);
    input.BeginFrame();
    for (const InputEvent& event : events_) {
        if (event.kind == InputEvent::Kind::Quit) {
            Quit();
        } else if (event.kind == InputEvent::Kind::Pause || event.kind == InputEvent::Kind::Resume) {
            const bool paused = event.kind == InputEvent::Kind::Pause;
            world.NotifyAll([paused](Component& component) { component.OnApplicationPause(paused); });
            if (paused) devices.preferences.Save();
        } else {
            // The table hears of a finger first, while the UI still stands as the player saw it.
            input.Deliver(event);
            pointers.Deliver(event);
        }
    }
}

}  // namespace sb
