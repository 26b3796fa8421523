/*
 * Reduces a name to what can be seen of it and compares names in that form. Visible does the
 * cleaning, Key also drops the case, and LookAlike compares two keys. TellApart builds on these to
 * find a name that is free in the room. Nothing is kept between calls.
 */
#include "net/lan/room_names.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/core/utf8.h"
#include "framework/parse.h"

namespace sb::RoomNames {
namespace {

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
           (point >= 0xFFF0 && point <= 0xFFF8) || (point >= 0xE0000 && point <= 0xE0FFF);
}

// What two names that look alike have in common.
std::string Key(std::string_view name) {
    // For comparison only. The name that players see comes from Visible and keeps its case.
    return ToLower(Visible(name));
}

}  // namespace

std::string Visible(std::string_view name) {
    std::u32string shown;
    bool blank = false;
    for (const char32_t point : DecodeUtf8(name)) {
        // Tested first because tab, line breaks and 0x85 also count as showing nothing. In the
        // other order they would vanish and join two words.
        if (IsBlank(point)) {
            // A blank is only noted here, and not at all before the first visible character. It is
            // written when another visible one follows, so "  Ann \t Lee " becomes "Ann Lee" with
            // no blank at either end.
            blank = !shown.empty();
        } else if (!ShowsNothing(point)) {
            if (std::exchange(blank, false)) shown += U' ';
            shown += point;
        }
    }
    return EncodeUtf8(shown);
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
    // An empty name is returned even if others are empty too; numbering it would show a bare "
    // (2)".
    if (shown.empty() || isFree(shown)) return shown;
    // Ends after at most one try more than there are taken names, since each number makes a
    // different name. With "Ann" and "ann (2)" taken, "ANN" becomes "ANN (3)".
    for (int number = 2;; ++number) {
        std::string numbered = fmt::format("{} ({})", shown, number);
        if (isFree(numbered)) return numbered;
    }
}

}  // namespace sb::RoomNames
