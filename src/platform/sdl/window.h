#pragma once

#include "engine/devices/display.h"
#include "platform/gl/renderer.h"
#include "platform/sdl/gl_surface.h"
#include "platform/system/real_clock.h"

namespace sb {

// The game's window.
class Window final : public Display {
public:
    // Throws StartupError.
    Window(Files& files, bool fullscreen);

    bool WantsFrame() override;
    float PixelScale() override { return surface_.Box().Scale(); }
    void Preload(const Texture& texture) override { renderer_.Preload(texture, surface_.Box()); }
    void Present(const DrawList& frame) override;

    // Sleeps off what is left of the frame, where the display's vertical sync has not.
    void WaitForNextFrame();

    SDL_Window* Handle() const { return surface_.Window(); }

private:
    double FrameRate();

    GlSurface surface_;
    GlRenderer renderer_;
    bool hasVsync_;
    FramePacer pacer_;
};

}  // namespace sb
