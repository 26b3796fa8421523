#pragma once

#include <SDL.h>

#include <memory>

#include "platform/gl/picture.h"

// Owners of what SDL hands out. For the platform's own source files.
namespace sb {

template <auto Release>
struct Releaser {
    void operator()(auto* handle) const { Release(handle); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, Releaser<SDL_FreeSurface>>;

// A surface that shares the picture's pixels.
inline SurfacePtr SurfaceOver(const Picture& picture) {
    auto* pixels = const_cast<Picture::Pixel*>(picture.pixels.data());
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(pixels, picture.size.x, picture.size.y, 32, picture.size.x * 4,
                                                         SDL_PIXELFORMAT_RGBA32));
}

// Keeps one of SDL's subsystems running.
class Subsystem {
public:
    explicit Subsystem(Uint32 flag) : flag_(flag) {
        // Signals are the application's business.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        running_ = SDL_InitSubSystem(flag) == 0;
    }
    ~Subsystem() {
        if (running_) SDL_QuitSubSystem(flag_);
    }
    Subsystem(const Subsystem&) = delete;
    Subsystem& operator=(const Subsystem&) = delete;

    bool IsRunning() const { return running_; }

private:
    Uint32 flag_;
    bool running_;
};

}  // namespace sb
