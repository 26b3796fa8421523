#include "platform/gl/picture.h"

#include <png.h>

#include <algorithm>

namespace sb {

// libpng decodes straight into the picture: an atlas is large enough for one more copy to show in the start-up time.
std::optional<Picture> Picture::FromPng(std::string_view bytes) {
    png_image png{.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return std::nullopt;
    png.format = PNG_FORMAT_RGBA;
    Picture picture(PixelSize(png.width, png.height));
    if (!png_image_finish_read(&png, nullptr, picture.pixels.data(), 0, nullptr)) return std::nullopt;
    return picture;
}

bool Picture::SavePng(const std::string& path) const {
    png_image png{.version = PNG_IMAGE_VERSION,
                  .width = static_cast<png_uint_32>(size.x),
                  .height = static_cast<png_uint_32>(size.y),
                  .format = PNG_FORMAT_RGBA};
    return png_image_write_to_file(&png, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

void Picture::Premultiply() {
    for (Pixel& pixel : pixels) {
        const unsigned alpha = pixel[3];
        if (alpha == 255) continue;
        for (int channel = 0; channel < 3; ++channel) {
            pixel[channel] = static_cast<std::uint8_t>((pixel[channel] * alpha + 127) / 255);
        }
    }
}

void Picture::FlipVertically() {
    for (int y = 0; y < size.y / 2; ++y) std::swap_ranges(&At(0, y), &At(0, y) + size.x, &At(0, size.y - 1 - y));
}

Picture Picture::Halved() const {
    Picture half(glm::max(size / 2, 1));
    const int right = size.x > 1 ? 1 : 0;
    const int down = size.y > 1 ? 1 : 0;
    for (int y = 0; y < half.size.y; ++y) {
        const Pixel* upper = &At(0, 2 * y);
        const Pixel* lower = &At(0, 2 * y + down);
        for (int x = 0; x < half.size.x; ++x) {
            const int left = 2 * x;
            Pixel mean;
            for (int c = 0; c < 4; ++c) {
                const int sum = upper[left][c] + upper[left + right][c] + lower[left][c] + lower[left + right][c];
                mean[c] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
            half.At(x, y) = mean;
        }
    }
    return half;
}

}  // namespace sb
