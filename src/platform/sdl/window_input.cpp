#include "platform/sdl/window_input.h"

#include <SDL.h>

#include "platform/system/quit_signals.h"

namespace sb {

WindowInput::WindowInput(SDL_Window* window) : window_(window) {
    // The click that gives the window its focus counts in the game too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_StopTextInput();
}

void WindowInput::Poll(std::vector<InputEvent>& events) {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        PixelSize size{0};
        SDL_GetWindowSize(window_, &size.x, &size.y);
        translator_.Translate(event, size, events);
    }
    if (QuitSignals::Take()) events.push_back({.kind = InputEvent::Kind::Quit});
}

void WindowInput::SetTextInput(bool on) {
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

}  // namespace sb
