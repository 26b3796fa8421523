#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <memory>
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
    // The next mipmap level: each pixel the mean of four, an odd last row or column left out.
    Picture Halved() const;

    PixelSize size{0};
    std::vector<Pixel> pixels;

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * size.x + x; }
};

// Reads a PNG a band of rows at a time, as red, green, blue and alpha, so that a large picture is never held whole.
class PngReader {
public:
    // As large as any picture may be: a damaged header must not have a picture of gigabytes made.
    static constexpr int kLargestSide = 4096;

    explicit PngReader(std::unique_ptr<std::istream> source);
    ~PngReader();
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    // Zero when the stream holds no picture, or a damaged one.
    PixelSize Size() const { return size_; }
    int RowsLeft() const { return size_.y - rowsRead_; }
    // An interlaced picture can only be read whole.
    bool Interlaced() const { return interlaced_; }
    // The next rows, as many as fit in `band`, whose width must be the picture's; it is cut to the rows left. False,
    // and nothing more to read, when the data is damaged or every row has been read.
    bool Read(Picture& band);

private:
    struct Png;

    std::unique_ptr<Png> png_;
    PixelSize size_{0};
    int rowsRead_ = 0;
    bool interlaced_ = false;
};

}  // namespace sb
