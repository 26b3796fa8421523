/*
 * Converts between UTF-8 bytes and code points. Decoding takes one code point at a time off the
 * front of a shrinking view until it is empty, and encoding works out the byte count from the size
 * of each code point.
 */
#include "engine/core/utf8.h"

#include <array>
#include <bit>

namespace sb {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Takes one code point off the front of a text that is not empty.
char32_t TakeCodePoint(std::string_view& text) {
    // Indexed by sequence length: the smallest code point that needs so many bytes. Anything lower
    // is an overlong form, such as C0 80 for 0, and is refused.
    static constexpr std::array<char32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
    const auto lead = static_cast<unsigned char>(text.front());
    // The leading one bits give the length: none for ASCII, one for a stray continuation byte,
    // three for E2.
    const auto length = static_cast<std::size_t>(std::countl_one(lead));
    const std::string_view whole = text;
    // Only the lead byte goes until the whole sequence proves good, so after a failure decoding
    // resumes at the very next byte.
    text.remove_prefix(1);
    if (length == 0) return lead;
    if (length == 1 || length > 4 || length > whole.size()) return kReplacement;

    char32_t code = lead & (0x7Fu >> length);
    for (const char byte : whole.substr(1, length - 1)) {
        if ((byte & 0xC0) != 0x80) return kReplacement;
        code = code << 6 | (byte & 0x3F);
    }
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return kReplacement;
    text.remove_prefix(length - 1);
    return code;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string decoded;
    decoded.reserve(text.size());
    while (!text.empty()) decoded += TakeCodePoint(text);
    return decoded;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string encoded;
    for (const char32_t code : text) {
        if (code < 0x80) {
            encoded += static_cast<char>(code);
            continue;
        }
        const int trailing = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
        // The shift leaves the length marker in the low byte, and the cast drops the rest: with
        // two trailing bytes 0x3FE0 gives E0, so U+20AC becomes E2 82 AC.
        encoded += static_cast<char>(0xFF80 >> trailing | code >> 6 * trailing);
        for (int i = trailing - 1; i >= 0; --i) encoded += static_cast<char>(0x80 | (code >> 6 * i & 0x3F));
    }
    return encoded;
}

}  // namespace sb
