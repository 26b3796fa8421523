#pragma once

#include <SDL.h>

#include <memory>

#include "platform/gl/letterbox.h"
#include "platform/sdl/handles.h"

namespace sb {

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
