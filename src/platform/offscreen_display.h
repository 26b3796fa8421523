#pragma once

#include <memory>

#include "engine/devices/display.h"
#include "engine/devices/files.h"
#include "platform/gl/picture.h"

namespace sb {

// Draws as the window does, but into memory, and needs no display. GL is only started for the first frame presented.
// There can be one at a time.
class OffscreenDisplay final : public Display {
public:
    OffscreenDisplay(Files& files, PixelSize size);
    ~OffscreenDisplay() override;

    bool WantsFrame() override { return drawsEveryFrame; }
    float PixelScale() override { return box_.Scale(); }
    // Does nothing until GL has been started.
    void Preload(const Texture& texture) override;
    // Returns when the last pixel is drawn. Throws StartupError when there is no OpenGL ES 3.
    void Present(const DrawList& frame) override;

    // Presents the frame and reads it back, drawn again if pictures that it sent for were still on their way.
    Picture Capture(const DrawList& frame);

    bool drawsEveryFrame = false;

private:
    struct Gl;

    Files& files_;
    Letterbox box_;
    std::unique_ptr<Gl> gl_;
};

}  // namespace sb
