#include "platform/offscreen_display.h"

#include "platform/gl/renderer.h"
#include "platform/sdl/gl_surface.h"

namespace sb {

struct OffscreenDisplay::Gl {
    Gl(Files& files, PixelSize size) : surface(GlSurface::Kind::Offscreen, size), renderer(files) {}

    GlSurface surface;
    GlRenderer renderer;
};

OffscreenDisplay::OffscreenDisplay(Files& files, PixelSize size) : files_(files), box_(size) {}

OffscreenDisplay::~OffscreenDisplay() = default;

void OffscreenDisplay::Preload(const Texture& texture) {
    if (gl_) gl_->renderer.Preload(texture, box_);
}

void OffscreenDisplay::Present(const DrawList& frame) {
    if (!gl_) gl_ = std::make_unique<Gl>(files_, box_.window);
    gl_->renderer.Render(frame, box_);
    GlRenderer::Finish();
}

// A window would show the frame a few frames later as it is once the pictures and mipmaps that it sent for have come.
Picture OffscreenDisplay::Capture(const DrawList& frame) {
    Present(frame);
    if (gl_->renderer.AwaitPictures()) Present(frame);
    return GlRenderer::ReadPixels(box_.window);
}

}  // namespace sb
