#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gl/letterbox.h"

namespace sb {

// Pixels in memory: red, green, blue and alpha, in rows from the top.
struct Picture {
    using Pixel = std::array<std::uint8_t, 4>;

    Picture() = default;
    explicit Picture(PixelSize pixelSize)
        : size(pixelSize), pixels(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y)) {}

    static std::optional<Picture> FromPng(std::string_view bytes);
    bool SavePng(const std::string& path) const;

    Pixel& At(int x, int y) { return pixels[Index(x, y)]; }
    const Pixel& At(int x, int y) const { return pixels[Index(x, y)]; }

    void Premultiply();
    void FlipVertically();
    // The next mipmap level.
    Picture Halved() const;

    PixelSize size{0};
    std::vector<Pixel> pixels;

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * size.x + x; }
};

}  // namespace sb
