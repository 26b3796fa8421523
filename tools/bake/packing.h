#pragma once

#include <span>

#include "bake/image.h"

namespace sb::bake {

// The least gap between two rectangles of a page; half of it is kept along the page's edges.
inline constexpr int kPadding = 4;

// Gives each of `rects` an even position on a page of the given width, and returns the height used.
int Pack(std::span<Rect> rects, int pageWidth);

}  // namespace sb::bake
