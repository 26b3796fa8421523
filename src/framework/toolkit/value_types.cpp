/*
 * Prints, compares and combines the plain float structs for points, sizes and rectangles. A
 * rectangle stores a corner and a size, so overlap and union are worked out on its edges, and
 * FromEdges turns the result back into a corner and a size.
 */
#include "framework/toolkit/value_types.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "framework/toolkit/text_form.h"

namespace sb {
namespace {

constexpr float kRelativeTolerance = 0.000001f;

// The exact test comes first because two zeros, or two equal infinities, would fail the strict
// relative test. The tolerance shrinks with the numbers, so 0 equals nothing but 0, while 1000000
// and 1000000.5 count as equal.
bool Approximately(float a, float b) {
    return a == b || std::abs(a - b) < kRelativeTolerance * std::max(std::abs(a), std::abs(b));
}

GRect FromEdges(float left, float top, float right, float bottom) {
    return {left, top, right - left, bottom - top};
}

}  // namespace

std::string GPoint::ToString() const {
    return TextForm(x) + "," + TextForm(y);
}

bool GPoint::Equals(const GPoint& o) const {
    return Approximately(x, o.x) && Approximately(y, o.y);
}

std::string GSize::ToString() const {
    return TextForm(width) + "," + TextForm(height);
}

bool GSize::Equals(const GSize& o) const {
    return Approximately(width, o.width) && Approximately(height, o.height);
}

constinit const GRect GRect::Invalid{0, 0, -1, -1};
constinit const GRect GRect::zero{};

GRect GRect::Intersect(GRect rect1, const GRect& rect2) {
    rect1.IntersectWith(rect2);
    return rect1;
}

GRect GRect::Union(const GRect& rect1, const GRect& rect2) {
    return FromEdges(std::min(rect1.left, rect2.left), std::min(rect1.top, rect2.top),
                     std::max(rect1.Right(), rect2.Right()), std::max(rect1.Bottom(), rect2.Bottom()));
}

// {0, 0, 10, 10} and {10, 0, 5, 5} share an edge, so this becomes {10, 0, 0, 5} and the result is
// true.
bool GRect::IntersectWith(const GRect& rect) {
    if (Right() < rect.left || left > rect.Right() || top > rect.Bottom() || Bottom() < rect.top) {
        *this = zero;
        return false;
    }
    *this = FromEdges(std::max(left, rect.left), std::max(top, rect.top), std::min(Right(), rect.Right()),
                      std::min(Bottom(), rect.Bottom()));
    return true;
}

std::string GRect::ToString() const {
    return fmt::format("LTWH( {}, {}, {}, {} )", TextForm(left), TextForm(top), TextForm(width), TextForm(height));
}

bool GRect::Equals(const GRect& o) const {
    return Approximately(left, o.left) && Approximately(top, o.top) && Approximately(width, o.width) &&
           Approximately(height, o.height);
}

}  // namespace sb
