#include "platform/gl/picture.h"

#include <SDL_image.h>

#include <algorithm>

#include "platform/sdl/handles.h"

namespace sb {

std::optional<Picture> Picture::FromPng(std::string_view bytes) {
    const SurfacePtr decoded(
        IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, "PNG"));
    if (!decoded) return std::nullopt;
    Picture picture({decoded->w, decoded->h});
    SDL_SetSurfaceBlendMode(decoded.get(), SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(decoded.get(), nullptr, SurfaceOver(picture).get(), nullptr) != 0) return std::nullopt;
    return picture;
}

bool Picture::SavePng(const std::string& path) const {
    return IMG_SavePNG(SurfaceOver(*this).get(), path.c_str()) == 0;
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
