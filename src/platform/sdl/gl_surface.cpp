#include "platform/sdl/gl_surface.h"

#include <fmt/core.h>

#include <algorithm>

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

constexpr int kFirstDisplay = 0;

// A full screen window is made as large as the desktop from the start: without a window manager to grow it, SDL would
// report the desktop's size while the window kept the size it was made with. A plain one fits the screen it opens on.
WindowPlace CreationPlace(GlSurface::Kind kind, PixelSize size) {
    const WindowPlace centred{glm::ivec2(SDL_WINDOWPOS_CENTERED_DISPLAY(kFirstDisplay)), size};
    SDL_DisplayMode desktop;
    if (kind == GlSurface::Kind::Fullscreen && SDL_GetDesktopDisplayMode(kFirstDisplay, &desktop) == 0)
        return {centred.corner, {desktop.w, desktop.h}};
    SDL_Rect usable;
    if (kind == GlSurface::Kind::Window && SDL_GetDisplayUsableBounds(kFirstDisplay, &usable) == 0)
        return FitWindow(usable, size, {});
    return centred;
}

// The frame is known once the window is made, where the desktop tells it at all.
void FitFramed(SDL_Window* window, PixelSize wanted) {
    SDL_Rect usable;
    WindowFrame frame;
    if (SDL_GetDisplayUsableBounds(kFirstDisplay, &usable) != 0 ||
        SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) {
        return;
    }
    const WindowPlace place = FitWindow(usable, wanted, frame);
    SDL_SetWindowSize(window, place.size.x, place.size.y);
    SDL_SetWindowPosition(window, place.corner.x, place.corner.y);
}

}  // namespace

WindowPlace FitWindow(const SDL_Rect& usable, PixelSize wanted, const WindowFrame& frame) {
    const glm::ivec2 frameSize{frame.left + frame.right, frame.top + frame.bottom};
    const Vec2 room = glm::max(glm::ivec2(usable.w, usable.h) - frameSize, 1);
    const float scale = std::min({1.0f, room.x / static_cast<float>(wanted.x), room.y / static_cast<float>(wanted.y)});
    const PixelSize size = glm::max(PixelSize(glm::floor(Vec2(wanted) * scale)), 1);
    const glm::ivec2 spare = glm::ivec2(usable.w, usable.h) - frameSize - size;
    return {glm::ivec2(usable.x + frame.left, usable.y + frame.top) + spare / 2, size};
}

GlSurface::GlSurface(Kind kind, PixelSize size) : video_(StartVideo(kind)) {
    if (!video_.IsRunning())
        throw StartupError(fmt::format("There is no display to open a window on: {}", SDL_GetError()));
    if (FellBackOnUnseenDriver()) {
        throw StartupError("There is no display to open a window on. Start the game from a graphical session.");
    }
    RequestBareGles3();
    const WindowPlace place = CreationPlace(kind, size);
    window_.reset(
        SDL_CreateWindow("Sea Brawl", place.corner.x, place.corner.y, place.size.x, place.size.y, WindowFlags(kind)));
    if (window_ && kind == Kind::Window) FitFramed(window_.get(), size);
    if (window_) context_.reset(SDL_GL_CreateContext(window_.get()));
    if (!context_) throw StartupError(fmt::format("OpenGL ES 3.0 is needed, and is not available: {}", SDL_GetError()));
}

Letterbox GlSurface::Box() const {
    PixelSize size{0};
    SDL_GL_GetDrawableSize(window_.get(), &size.x, &size.y);
    return Letterbox(size);
}

}  // namespace sb
