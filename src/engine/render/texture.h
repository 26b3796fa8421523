#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace sb {

// A picture the display can draw with: either baked, or made of pixels held here. The display uploads it on first use
// and may drop its copy once a Ref to it reads empty. Texture coordinates run from the top left.
struct Texture : Referable {
    // A baked picture's asset path, less its ending: "@1.png" or "@1.5.png", whichever suits the window.
    std::string path;
    // In screen units for a baked picture, else in pixels.
    Vec2 size{0};
    bool repeats = false;
    bool opaque = false;

    // Rows from the top: one byte of coverage for each pixel, or four of premultiplied RGBA.
    std::vector<std::uint8_t> pixels;
    int channels = 4;
    // Raised by whoever changes the pixels.
    int revision = 0;
};

}  // namespace sb
