/*
 * Converts pictures to and from PNG through stb, and does the pixel work of measuring, copying,
 * blending and extruding. Pixels lie row by row without gaps, in the layout that stb uses, so they
 * pass to and from it without conversion. The drawing methods do not check the target's bounds:
 * callers must leave room for what they write.
 */
#include "bake/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "bake/error.h"

namespace sb::bake {
namespace {

// The faint far tail of a blur is not worth the atlas space.
constexpr uint8_t kLeastVisibleAlpha = 2;

// The "up" filter is the cheapest to undo, and still packs gradients well.
constexpr int kPngFilterUp = 2;

}  // namespace

Image Image::FromPng(std::string_view png) {
    int w = 0, h = 0;
    // Asks for four channels whatever the PNG holds, so a picture without alpha comes back opaque.
    // The pointer frees stb's buffer on every way out, including a throw.
    const std::unique_ptr<stbi_uc, void (*)(void*)> data(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), static_cast<int>(png.size()), &w, &h,
                              nullptr, sizeof(Pixel)),
        stbi_image_free);
    if (!data) throw BakeError("cannot decode a rendered picture: {}", stbi_failure_reason());
    Image image(w, h);
    std::memcpy(&image.pixels.front().r, data.get(), image.pixels.size() * sizeof(Pixel));
    return image;
}

std::string Image::ToPng() const {
    static std::once_flag configured;
    // The filter is a global variable of stb, so it is set once even if several threads encode at
    // the same time.
    std::call_once(configured, [] { stbi_write_force_png_filter = kPngFilterUp; });

    std::string png;
    // Captures nothing, so that it converts to the plain function pointer that stb takes; the
    // string travels as the context argument.
    const auto append = [](void* target, void* bytes, int size) {
        static_cast<std::string*>(target)->append(static_cast<const char*>(bytes), size);
    };
    if (!stbi_write_png_to_func(append, &png, width, height, sizeof(Pixel), pixels.data(), 0)) {
        throw BakeError("cannot encode a picture of {} x {}", width, height);
    }
    return png;
}

bool Image::IsOpaque() const {
    return std::ranges::all_of(pixels, [](Pixel pixel) { return pixel.a == 255; });
}

Rect Image::VisibleBounds() const {
    // The bounds start inside out, and `right` stays 0 only if no pixel is visible. Right and
    // bottom are exclusive: a lone pixel at (3, 5) gives {3, 5, 1, 1}.
    int left = width, top = height, right = 0, bottom = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (At(x, y).a < kLeastVisibleAlpha) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = y + 1;
        }
    }
    return right == 0 ? Rect{} : Rect{left, top, right - left, bottom - top};
}

void Image::Copy(const Image& source, Rect part, int x, int y) {
    const int columns = std::min(part.width, source.width - part.x);
    const int rows = std::min(part.height, source.height - part.y);
    for (int row = 0; row < rows; ++row) std::copy_n(&source.At(part.x, part.y + row), columns, &At(x, y + row));
}

void Image::Blend(const Image& source, int x, int y) {
    for (int row = 0; row < source.height; ++row) {
        for (int column = 0; column < source.width; ++column) {
            const Pixel over = source.At(column, row);
            // Goes from `a` to `b` by the source's alpha: from 100 to 200 at alpha 128 gives 150.
            const auto mix = [&](int a, int b) { return static_cast<uint8_t>(a + (b - a) * over.a / 255); };
            Pixel& under = At(x + column, y + row);
            under = {mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b), under.a};
        }
    }
}

void Image::Extrude(Rect area) {
    const int right = area.x + area.width, bottom = area.y + area.height;
    for (int y = area.y; y < bottom; ++y) {
        At(area.x - 1, y) = At(area.x, y);
        At(right, y) = At(right - 1, y);
    }
    // Runs one pixel past each side, over the columns just filled, so the corners are filled too.
    // The sides must therefore be done first.
    for (int x = area.x - 1; x <= right; ++x) {
        At(x, area.y - 1) = At(x, area.y);
        At(x, bottom) = At(x, bottom - 1);
    }
}

}  // namespace sb::bake
