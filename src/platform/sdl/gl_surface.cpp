#include "platform/sdl/gl_surface.h"

#include <fmt/core.h>

#include "platform/startup_error.h"

#ifdef __SANITIZE_ADDRESS__
// The graphics driver holds some memory for as long as it is loaded. Never unloading it keeps that from looking like a
// leak, while a real one still shows.
extern "C" int dlclose(void* /*library*/) noexcept {
    return 0;
}
#endif

namespace sb {
namespace {

Subsystem StartVideo(GlSurface::Kind kind) {
    if (kind == GlSurface::Kind::Offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    return Subsystem(SDL_INIT_VIDEO);
}

// With no display to be had, SDL falls back on a driver that shows nothing. That will do only if it was asked for.
bool FellBackOnUnseenDriver() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return (driver == "offscreen" || driver == "dummy") && (!asked || !*asked);
}

void RequestBareGles3() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    for (const SDL_GLattr unused : {SDL_GL_ALPHA_SIZE, SDL_GL_DEPTH_SIZE, SDL_GL_STENCIL_SIZE})
        SDL_GL_SetAttribute(unused, 0);
}

Uint32 WindowFlags(GlSurface::Kind kind) {
    if (kind == GlSurface::Kind::Offscreen) return SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    return kind == GlSurface::Kind::Fullscreen ? flags | SDL_WINDOW_FULLSCREEN_DESKTOP : flags;
}

// A full screen window is made as large as the desktop from the start: without a window manager to grow it, SDL would
// report the desktop's size while the window kept the size it was made with.
PixelSize CreationSize(GlSurface::Kind kind, PixelSize size) {
    SDL_DisplayMode desktop;
    if (kind == GlSurface::Kind::Fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0)
        return {desktop.w, desktop.h};
    return size;
}

}  // namespace

GlSurface::GlSurface(Kind kind, PixelSize size) : video_(StartVideo(kind)) {
    if (!video_.IsRunning())
        throw StartupError(fmt::format("There is no display to open a window on: {}", SDL_GetError()));
    if (FellBackOnUnseenDriver()) {
        throw StartupError("There is no display to open a window on. Start the game from a graphical session.");
    }
    RequestBareGles3();
    size = CreationSize(kind, size);
    window_.reset(SDL_CreateWindow("Sea Brawl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                   WindowFlags(kind)));
    if (window_) context_.reset(SDL_GL_CreateContext(window_.get()));
    if (!context_) throw StartupError(fmt::format("OpenGL ES 3.0 is needed, and is not available: {}", SDL_GetError()));
}

Letterbox GlSurface::Box() const {
    PixelSize size{0};
    SDL_GL_GetDrawableSize(window_.get(), &size.x, &size.y);
    return Letterbox(size);
}

}  // namespace sb
