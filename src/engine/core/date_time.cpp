/*
 * Converts between ticks and calendar parts by way of std::chrono's day count, which starts in
 * 1970, while ticks start in the year 1. Adding and subtracting bound the stored ticks first, so
 * that a wild value from a file cannot overflow them.
 */
#include "engine/core/date_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace sb {
namespace {

constexpr std::int64_t kUnixEpochDays = DateTime::kUnixEpochTicks / DateTime::kTicksPerDay;
constexpr std::int64_t kLastTick = 3'155'378'975'999'999'999;  // the end of the year 9999

// Ticks come from stored files, so arithmetic first brings them into the calendar's range.
std::int64_t OnCalendar(std::int64_t ticks) {
    return std::clamp<std::int64_t>(ticks, 0, kLastTick);
}

}  // namespace

DateTime DateTime::FromParts(const Parts& parts) {
    // A day past the month's end runs on into the next: 31 April gives 1 May.
    const std::chrono::sys_days day = std::chrono::year(parts.year) / parts.month / parts.day;
    const std::int64_t seconds = (parts.hour * 60LL + parts.minute) * 60 + parts.second;
    // For 1970-01-02 01:00 the day count is 1 and the seconds are 3600, added to the 719162 days
    // before 1970.
    return {(kUnixEpochDays + day.time_since_epoch().count()) * kTicksPerDay + seconds * kTicksPerSecond};
}

DateTime::Parts DateTime::ToParts() const {
    const std::int64_t bounded = OnCalendar(ticks);
    const std::chrono::year_month_day date(
        std::chrono::sys_days(std::chrono::days(bounded / kTicksPerDay - kUnixEpochDays)));
    // Drops what is left below a second.
    const int seconds = static_cast<int>(bounded % kTicksPerDay / kTicksPerSecond);
    return {.year = static_cast<int>(date.year()),
            .month = static_cast<int>(static_cast<unsigned>(date.month())),
            .day = static_cast<int>(static_cast<unsigned>(date.day())),
            .hour = seconds / 3600,
            .minute = seconds / 60 % 60,
            .second = seconds % 60};
}

DateTime DateTime::AddSeconds(double seconds) const {
    constexpr auto kLongest = static_cast<double>(kLastTick);
    // The step is clamped before rounding, since a double beyond 64 bits has no valid llround. Two
    // values of at most kLastTick still add up within 64 bits, and the outer call brings the sum
    // back onto the calendar.
    return {OnCalendar(OnCalendar(ticks) + std::llround(std::clamp(seconds * kTicksPerSecond, -kLongest, kLongest)))};
}

double DateTime::SecondsSince(DateTime earlier) const {
    return static_cast<double>(OnCalendar(ticks) - OnCalendar(earlier.ticks)) / kTicksPerSecond;
}

}  // namespace sb
