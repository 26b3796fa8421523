#pragma once

#include <string>

namespace sb {

// Equals on these three allows each number to differ by a millionth of its size.

struct GPoint {
    std::string ToString() const;
    bool Equals(const GPoint& o) const;

    float x = 0;
    float y = 0;
};

struct GSize {
    std::string ToString() const;
    bool Equals(const GSize& o) const;

    float width = 0;
    float height = 0;
};

// A rectangle from its top left corner, y down.
struct GRect {
    static const GRect Invalid;
    static const GRect zero;

    static GRect Intersect(GRect rect1, const GRect& rect2);
    static GRect Union(const GRect& rect1, const GRect& rect2);

    // Becomes the overlap, or `zero` when there is none. Rectangles that only touch do overlap.
    bool IntersectWith(const GRect& rect);
    float Right() const { return left + width; }
    float Bottom() const { return top + height; }

    std::string ToString() const;
    bool Equals(const GRect& o) const;

    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

}  // namespace sb
