/*
 * A colour value with its arithmetic, usable in constant expressions; results are not clamped, so
 * they can leave the range from 0 to 1.
 */
#pragma once

#include <cstdint>

namespace sb {

// Red, green, blue and straight alpha, each from 0 to 1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    // From 0xRRGGBB.
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
        // Hex(0xFF8000) gives red 255 / 255 = 1, green 128 / 255, about 0.5, and blue 0. Bits
        // above the lowest 24 are ignored.
        const auto channel = [rgb](int shift) { return static_cast<float>(rgb >> shift & 0xFF) / 255; };
        return {channel(16), channel(8), channel(0), alpha};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color Faded(float factor) const { return {r, g, b, a * factor}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kRed{1, 0, 0, 1};

// Alpha is mixed like the rest, and a t outside 0 to 1 extrapolates.
constexpr Color Lerp(const Color& from, const Color& to, float t) {
    const auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

}  // namespace sb
