#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/devices/input_device.h"
#include "platform/gl/letterbox.h"

union SDL_Event;

namespace sb {

// Turns SDL's events into the engine's. The mouse is one more finger, and every finger that goes down comes up again.
class InputTranslator {
public:
    // `window` is its size in the units that SDL gives mouse positions in.
    void Translate(const SDL_Event& event, PixelSize window, std::vector<InputEvent>& events);

private:
    // The device, and its own number for the finger.
    using Source = std::pair<std::int64_t, std::int64_t>;

    struct Contact {
        int finger = 0;
        Vec2 position{0};
    };

    void TranslateMouse(const SDL_Event& event, const Letterbox& box, std::vector<InputEvent>& events);
    void TranslateTouch(const SDL_Event& event, const Letterbox& box, std::vector<InputEvent>& events);
    void TranslateWindow(const SDL_Event& event, std::vector<InputEvent>& events);
    void Touch(InputEvent::Kind kind, Source source, Vec2 position, std::vector<InputEvent>& events);
    void SetPaused(bool paused, std::vector<InputEvent>& events);
    void LiftAll(std::vector<InputEvent>& events);
    int LowestFreeFinger() const;

    std::map<Source, Contact> contacts_;
    bool paused_ = false;
};

}  // namespace sb
