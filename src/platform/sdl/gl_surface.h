#pragma once

#include <SDL.h>

#include <memory>

#include "platform/gl/letterbox.h"
#include "platform/sdl/handles.h"

namespace sb {

// A window's place on the screen, from the top left, with its size inside the frame that the desktop gives it.
struct WindowPlace {
    glm::ivec2 corner;
    PixelSize size;
};
// How much the desktop's frame adds to a window on each side.
struct WindowFrame {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// The size wanted where the usable area of the screen has room for it, frame and all, else the largest of its shape
// that fits; centred in that area.
WindowPlace FitWindow(const SDL_Rect& usable, PixelSize wanted, const WindowFrame& frame);

// An SDL window with a current OpenGL ES 3 context: colour only, with no depth, stencil or multisampling to fill.
class GlSurface {
public:
    enum class Kind { Window, Fullscreen, Offscreen };

    // Throws StartupError when there is no display, or no OpenGL ES 3.
    GlSurface(Kind kind, PixelSize size);

    SDL_Window* Window() const { return window_.get(); }
    Letterbox Box() const;

private:
    Subsystem video_;
    std::unique_ptr<SDL_Window, Releaser<SDL_DestroyWindow>> window_;
    std::unique_ptr<void, Releaser<SDL_GL_DeleteContext>> context_;
};

}  // namespace sb
