#pragma once

#include "engine/devices/input_device.h"
#include "platform/sdl/input_translator.h"

struct SDL_Window;

namespace sb {

// What the player does to the window. The signals of QuitSignals, once caught, arrive as a quit, like closing it.
class WindowInput final : public InputDevice {
public:
    explicit WindowInput(SDL_Window* window);

    void Poll(std::vector<InputEvent>& events) override;
    void SetTextInput(bool on) override;

private:
    SDL_Window* window_;
    InputTranslator translator_;
};

}  // namespace sb
