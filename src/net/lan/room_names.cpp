#include "net/lan/room_names.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace sb::RoomNames {
namespace {

constexpr char32_t kUnreadable = 0xFFFFFFFF;

// The code point at `at`, which moves past it; kUnreadable for bytes that are not UTF-8.
char32_t Next(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    const int length = lead < 0x80 ? 0 : lead >> 5 == 0x6 ? 1 : lead >> 4 == 0xE ? 2 : lead >> 3 == 0x1E ? 3 : -1;
    if (length < 0) return kUnreadable;
    char32_t point = length == 0 ? lead : lead & (0x3F >> length);
    for (int i = 0; i < length; ++i, ++at) {
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return kUnreadable;
        point = point << 6 | (static_cast<unsigned char>(text[at]) & 0x3F);
    }
    return point;
}

void Append(std::string& text, char32_t point) {
    if (point < 0x80) {
        text += static_cast<char>(point);
    } else if (point < 0x800) {
        text += static_cast<char>(0xC0 | point >> 6);
        text += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        text += static_cast<char>(0xE0 | point >> 12);
        text += static_cast<char>(0x80 | (point >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | point >> 18);
        text += static_cast<char>(0x80 | (point >> 12 & 0x3F));
        text += static_cast<char>(0x80 | (point >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (point & 0x3F));
    }
}

bool IsBlank(char32_t point) {
    return point == ' ' || point == '\t' || point == '\n' || point == '\r' || point == 0x85 || point == 0xA0 ||
           point == 0x1680 || (point >= 0x2000 && point <= 0x200A) || point == 0x2028 || point == 0x2029 ||
           point == 0x202F || point == 0x205F || point == 0x3000;
}

// Controls, joiners, marks of direction, fillers and selectors: what takes no room on screen.
bool ShowsNothing(char32_t point) {
    return point < 0x20 || (point >= 0x7F && point < 0xA0) || point == 0xAD || point == 0x34F || point == 0x61C ||
           point == 0x115F || point == 0x1160 || point == 0x17B4 || point == 0x17B5 ||
           (point >= 0x180B && point <= 0x180F) || (point >= 0x200B && point <= 0x200F) ||
           (point >= 0x202A && point <= 0x202E) || (point >= 0x2060 && point <= 0x206F) || point == 0x3164 ||
           (point >= 0xFE00 && point <= 0xFE0F) || point == 0xFEFF || point == 0xFFA0 ||
           (point >= 0xFFF0 && point <= 0xFFF8) || (point >= 0xE0000 && point <= 0xE0FFF) || point == kUnreadable;
}

// What two names that look alike have in common.
std::string Key(std::string_view name) {
    std::string key = Visible(name);
    std::ranges::transform(key, key.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
    return key;
}

}  // namespace

std::string Visible(std::string_view name) {
    std::string shown;
    bool blank = false;
    for (std::size_t at = 0; at < name.size();) {
        const char32_t point = Next(name, at);
        if (IsBlank(point)) {
            blank = !shown.empty();
        } else if (!ShowsNothing(point)) {
            if (std::exchange(blank, false)) shown += ' ';
            Append(shown, point);
        }
    }
    return shown;
}

bool LookAlike(std::string_view a, std::string_view b) {
    return Key(a) == Key(b);
}

bool IsNotices(std::string_view name) {
    return LookAlike(name, kNotices);
}

std::string TellApart(std::string_view wanted, std::span<const std::string> taken) {
    const std::string shown = Visible(wanted);
    const auto isFree = [&](std::string_view name) {
        return !IsNotices(name) &&
               std::ranges::none_of(taken, [&](const std::string& other) { return LookAlike(name, other); });
    };
    if (shown.empty() || isFree(shown)) return shown;
    for (int number = 2;; ++number) {
        std::string numbered = fmt::format("{} ({})", shown, number);
        if (isFree(numbered)) return numbered;
    }
}

}  // namespace sb::RoomNames
