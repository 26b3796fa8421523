#pragma once

#include <span>
#include <string>
#include <string_view>

// How a room tells its players apart. Names are compared as they look: without the characters that show nothing, with
// each run of blanks made one, and whatever the case of their Latin letters.
namespace sb::RoomNames {

// The chat's label for the room's notices, which no player may go by.
inline constexpr std::string_view kNotices = "System";

// What of it shows, with its blanks as one.
std::string Visible(std::string_view name);
bool LookAlike(std::string_view a, std::string_view b);
bool IsNotices(std::string_view name);
// How the room shows a newcomer who asked for `wanted`: that name as it shows, unless it looks like one of `taken` or
// like the notices; then the first of "wanted (2)", "wanted (3)"… that is free. Empty stays empty.
std::string TellApart(std::string_view wanted, std::span<const std::string> taken);

}  // namespace sb::RoomNames
