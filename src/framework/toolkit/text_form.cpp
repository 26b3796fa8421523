/*
 * Formats numbers, colours and vectors as short text, and compares text without regard to ASCII
 * letter case.
 */
#include "framework/toolkit/text_form.h"

#include <fmt/core.h>

namespace sb {

// Bytes outside A to Z stay as they are, so UTF-8 text keeps its length and the locale has no
// effect.
std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& letter : lower) {
        if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    }
    return lower;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ToLowerAscii(a) == ToLowerAscii(b);
}

// Trailing zeros are dropped and large values take an exponent: 1.0 gives "1", 12345678 gives
// "1.234568E+07".
std::string TextForm(float value) {
    return fmt::format("{:.7G}", value);
}

std::string TextForm(double value) {
    return fmt::format("{:.15G}", value);
}

std::string TextForm(const Color& value) {
    return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", value.r, value.g, value.b, value.a);
}

std::string TextForm(Vec2 value) {
    return fmt::format("({}, {})", TextForm(value.x), TextForm(value.y));
}

std::string TextForm(Vec3 value) {
    return fmt::format("({}, {}, {})", TextForm(value.x), TextForm(value.y), TextForm(value.z));
}

std::string TextForm(const std::type_info& type) {
    return TypeName(type);
}

}  // namespace sb
