/*
 * Keeps a colour in one 32-bit word and lets it stand in for the engine's float Color, and the
 * other way round, through implicit conversions. Reading and writing a channel both come down to
 * one shift and mask within that word. Comparison and hashing use the word whole, so two colours
 * that differ in alpha alone are different.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/color.h"

namespace sb {

// A colour packed as 0xAARRGGBB.
struct GColor {
    constexpr GColor() = default;
    // Alpha must be in the number: 0xFF0000 has a top byte of 0 and is a fully transparent red,
    // while 0xFF0000FF is an opaque blue.
    constexpr GColor(std::uint32_t argb) : color(argb) {}
    // Each channel is cut toward zero. One outside 0 to 1 spills into its neighbours.
    GColor(const Color& from);
    // Alpha goes to Hex apart from the word, scaled to 0 to 1: 0x80FF0000 has an A() of 128 and
    // gives about 0.5.
    constexpr operator Color() const { return Color::Hex(color, static_cast<float>(A()) / 255); }

    constexpr std::uint8_t A() const { return Byte(kAlphaShift); }
    constexpr std::uint8_t R() const { return Byte(kRedShift); }
    constexpr std::uint8_t G() const { return Byte(kGreenShift); }
    constexpr std::uint8_t B() const { return Byte(kBlueShift); }
    constexpr void SetA(std::uint8_t value) { SetByte(kAlphaShift, value); }
    constexpr void SetR(std::uint8_t value) { SetByte(kRedShift, value); }
    constexpr void SetG(std::uint8_t value) { SetByte(kGreenShift, value); }
    constexpr void SetB(std::uint8_t value) { SetByte(kBlueShift, value); }

    bool operator==(const GColor&) const = default;
    constexpr bool Equals(GColor other) const { return color == other.color; }
    std::string ToString() const;

    std::uint32_t color = 0;

    // The colours of the web, and a few more. All are opaque.
    static const GColor AliceBlue, AntiqueWhite, Aqua, Aquamarine, Azure, Beige, Bisque, Black, BlanchedAlmond, Blue,
        BlueViolet, Brown, BurlyWood, CadetBlue, Chartreuse, Chocolate, Coral, CornflowerBlue, Cornsilk, Crimson, Cyan,
        DarkBlue, DarkCyan, DarkGoldenRod, DarkGray, DarkGreen, DarkKhaki, DarkMagenta, DarkOliveGreen, Darkorange,
        DarkOrchid, DarkRed, DarkSalmon, DarkSeaGreen, DarkSlateBlue, DarkSlateGray, DarkTurquoise, DarkViolet,
        DeepPink, DeepSkyBlue, DimGray, DodgerBlue, FireBrick, FloralWhite, ForestGreen, Fuchsia, Gainsboro, GhostWhite,
        Gold, GoldenRod, Gray, Green, GreenYellow, HoneyDew, HotPink, IndianRed, Indigo, Ivory, Khaki, Lavender,
        LavenderBlush, LawnGreen, LemonChiffon, LightBlue, LightCoral, LightCyan, LightGoldenRodYellow, LightGrey,
        LightGreen, LightPink, LightSalmon, LightSeaGreen, LightSkyBlue, LightSlateBlue, LightSlateGray, LightSteelBlue,
        LightYellow, Lime, LimeGreen, Linen, Magenta, Maroon, MediumAquaMarine, MediumBlue, MediumOrchid, MediumPurple,
        MediumSeaGreen, MediumSlateBlue, MediumSpringGreen, MediumTurquoise, MediumVioletRed, MidnightBlue, MintCream,
        MistyRose, Moccasin, NavajoWhite, Navy, OldLace, Olive, OliveDrab, Orange, OrangeRed, Orchid, PaleGoldenRod,
        PaleGreen, PaleTurquoise, PaleVioletRed, PapayaWhip, PeachPuff, Peru, Pink, Plum, PowderBlue, Purple, Red,
        RosyBrown, RoyalBlue, SaddleBrown, Salmon, SandyBrown, SeaGreen, SeaShell, Sienna, Silver, SkyBlue, SlateBlue,
        SlateGray, Snow, SpringGreen, SteelBlue, Tan, Teal, Thistle, Tomato, Turquoise, Violet, VioletRed, Wheat, White,
        WhiteSmoke, Yellow, YellowGreen, GrassGreen;

private:
    static constexpr int kAlphaShift = 24;
    static constexpr int kRedShift = 16;
    static constexpr int kGreenShift = 8;
    static constexpr int kBlueShift = 0;

    // The cast drops what lies above the wanted byte: 0x80FF4000 shifted by 8 is 0x0080FF40, which
    // leaves 0x40 for green.
    constexpr std::uint8_t Byte(int shift) const { return static_cast<std::uint8_t>(color >> shift); }
    // The old byte is cleared before the new one is put in: SetG(0x40) on 0xFF102030 goes through
    // 0xFF100030 to 0xFF104030. The value must fit a byte, which the setters' parameter type
    // ensures. It is widened to unsigned here so that a shift by 24 cannot run into a sign bit.
    constexpr void SetByte(int shift, std::uint32_t value) { color = (color & ~(0xFFu << shift)) | value << shift; }
};

}  // namespace sb

template <>
struct std::hash<sb::GColor> {
    // Uses the same word that equality compares, so equal colours have equal hashes.
    std::size_t operator()(sb::GColor value) const noexcept { return value.color; }
};
