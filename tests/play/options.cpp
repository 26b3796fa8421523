/*
 * Reads the command-line options into an Options and hands back whatever is not an option.
 * ApplyArguments walks the arguments once and passes each value to a small parser that either
 * returns a checked value or throws a UsageError quoting the text. Options not mentioned keep what
 * they held, so calls can be layered, the later one winning.
 */
#include "play/options.h"

#include <fmt/core.h>

#include <chrono>
#include <iomanip>
#include <sstream>

#include "framework/parse.h"
#include "play/errors.h"

namespace sb::play {
namespace {

constexpr int kMostFps = 10'000;
constexpr int kLargestSide = 8192;

// Both bounds are included. Text that is no number and a number out of range get the same message,
// which states the range.
template <class Integer>
Integer ParseInteger(std::string_view text, Integer low, Integer high) {
    const std::optional<Integer> number = ParseNumber<Integer>(text);
    if (number && *number >= low && *number <= high) return *number;
    throw UsageError(fmt::format("\"{}\" is not a whole number from {} to {}", text, low, high));
}

DateTime ParseClock(const std::string& text) {
    std::tm time{};
    std::istringstream stream(text);
    // std::tm counts years from 1900 and months from 0, so January 2027 arrives as 127 and 0;
    // hence the additions below.
    stream >> std::get_time(&time, "%Y-%m-%dT%H:%M:%S");
    const DateTime::Parts parts{time.tm_year + 1900, time.tm_mon + 1, time.tm_mday,
                                time.tm_hour,        time.tm_min,     time.tm_sec};
    const bool dayExists = (std::chrono::year(parts.year) / parts.month / parts.day).ok();
    // The parse alone is too lenient. It accepts fields without their leading zero and leaves
    // trailing text unread, which the length check refuses, and it lets through days such as 30
    // February, which the calendar check refuses.
    if (!stream || text.size() != std::string_view("2027-01-05T11:59:00").size() || !dayExists) {
        throw UsageError(fmt::format("\"{}\" is not a date and time like 2027-01-05T11:59:00", text));
    }
    return DateTime::FromParts(parts);
}

PixelSize ParseSize(std::string_view text) {
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) throw UsageError(fmt::format("\"{}\" is not a size like 1920x1080", text));
    return {ParseInteger(text.substr(0, cross), 1, kLargestSide),
            ParseInteger(text.substr(cross + 1), 1, kLargestSide)};
}

std::string ParseLanguage(const std::string& text) {
    if (text != "en" && text != "vi") throw UsageError(fmt::format("the language is en or vi, not \"{}\"", text));
    return text;
}

}  // namespace

// A repeated option takes its last value. When a later argument throws, those before it have
// already been applied.
std::vector<std::string> ApplyArguments(std::span<const std::string> arguments, Options& options) {
    std::vector<std::string> others;
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string& argument = *next++;
        // Moves the loop's own iterator past the value, so the value is not seen again as an
        // argument. Whatever comes next is taken, even if it starts with a dash.
        const auto value = [&]() -> const std::string& {
            if (next == arguments.end()) throw UsageError(fmt::format("{} needs a value", argument));
            return *next++;
        };
        if (argument == "--data") {
            options.dataHome = value();
        } else if (argument == "--seed") {
            // The type is spelled out because the two bounds have different types, from which it
            // could not be deduced.
            options.seed = ParseInteger<std::uint64_t>(value(), 0, UINT64_MAX);
        } else if (argument == "--clock") {
            options.clock = ParseClock(value());
        } else if (argument == "--lang") {
            options.language = ParseLanguage(value());
        } else if (argument == "--offline") {
            options.offline = true;
        } else if (argument == "--fps") {
            options.fps = ParseInteger(value(), 1, kMostFps);
        } else if (argument == "--realtime") {
            options.realtime = true;
        } else if (argument == "--size") {
            options.size = ParseSize(value());
        } else if (argument.starts_with('-') && argument != "-") {
            throw UsageError(fmt::format("unknown option \"{}\"", argument));
        } else {
            // A lone "-" ends up here as well, although it starts with a dash.
            others.push_back(argument);
        }
    }
    return others;
}

}  // namespace sb::play
