#pragma once

#include <span>

#include "bake/image.h"

namespace sb::bake {

// The least gap between two rectangles of a page; half of it is kept along the page's edges.
inline constexpr int kPadding = 4;

// The room that packed rectangles take, with their padding.
struct Extent {
    int width = 0, height = 0;
};

// Gives each of `rects` an even position on a page of the given width, and returns the room used.
Extent Pack(std::span<Rect> rects, int pageWidth);

}  // namespace sb::bake
