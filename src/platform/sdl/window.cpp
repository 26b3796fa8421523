#include "platform/sdl/window.h"

#include "engine/core/log.h"

namespace sb {
namespace {

constexpr const char* kIconPath = "textures/window_icon@1.png";
constexpr PixelSize kSmallestWindow{480, 270};
constexpr double kDefaultFrameRate = 60;

void SetIcon(SDL_Window* window, Files& files) {
    if (const std::optional<Picture> icon = Picture::FromPng(files.Read(kIconPath).value_or(""))) {
        SDL_SetWindowIcon(window, SurfaceOver(*icon).get());
    } else {
        Log::Error("Missing or unreadable picture: {}", kIconPath);
    }
}

}  // namespace

Window::Window(Files& files, bool fullscreen)
    : surface_(fullscreen ? GlSurface::Kind::Fullscreen : GlSurface::Kind::Window, PixelSize(kScreenSize)),
      renderer_(files),
      hasVsync_(SDL_GL_SetSwapInterval(1) == 0) {
    SDL_SetWindowMinimumSize(Handle(), kSmallestWindow.x, kSmallestWindow.y);
    SetIcon(Handle(), files);
}

bool Window::WantsFrame() {
    return (SDL_GetWindowFlags(Handle()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

void Window::Present(const DrawList& frame) {
    renderer_.Render(frame, surface_.Box());
    SDL_GL_SwapWindow(Handle());
}

void Window::WaitForNextFrame() {
    pacer_.WaitForNextFrame(FrameRate());
}

// Some drivers accept vertical sync and then do not wait for it, so the pacer always runs: a little faster than the
// display, which leaves the timing to the sync wherever that works.
double Window::FrameRate() {
    SDL_DisplayMode mode{};
    const bool synced = hasVsync_ && WantsFrame() &&
                        SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(Handle()), &mode) == 0 &&
                        mode.refresh_rate > 0;
    return synced ? mode.refresh_rate + 1 : kDefaultFrameRate;
}

}  // namespace sb
