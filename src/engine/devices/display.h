#pragma once

#include "engine/math/math.h"

namespace sb {

class DrawList;
struct Texture;

// The screen as the game sees it, whatever the window's size: 1280 x 720 from the bottom left, y up. The display
// scales it to the window and letterboxes it.
inline constexpr Vec2 kScreenSize{1280, 720};
inline constexpr Rect kScreenRect{{0, 0}, kScreenSize};

class Display {
public:
    virtual ~Display() = default;

    // False while nothing would be seen; the engine then skips the drawing step.
    virtual bool WantsFrame() = 0;
    // Real pixels for each unit of the screen.
    virtual float PixelScale() = 0;
    // Says that a baked texture will soon be drawn, so that the display can be loading it meanwhile.
    virtual void Preload(const Texture& /*texture*/) {}
    virtual void Present(const DrawList& frame) = 0;
};

}  // namespace sb
