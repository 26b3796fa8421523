#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sb::bake {

// A rectangle of pixels, from the top left.
struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

// A colour with straight alpha.
struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

// A picture in memory; a new one is transparent.
class Image {
public:
    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h) {}

    static Image FromPng(std::string_view png);
    std::string ToPng() const;

    int Width() const { return width; }
    int Height() const { return height; }
    Pixel& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Pixel& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    bool IsOpaque() const;

    // The smallest rectangle that holds all that can be seen; of no size when nothing can.
    Rect VisibleBounds() const;

    // Replaces the pixels at (x, y) by `part` of `source`, as far as `source` reaches.
    void Copy(const Image& source, Rect part, int x, int y);

    // Paints `source` at (x, y) over this picture, which must be opaque.
    void Blend(const Image& source, int x, int y);

    // Repeats the outermost pixels of `area` once more around it.
    void Extrude(Rect area);

private:
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
};

}  // namespace sb::bake
