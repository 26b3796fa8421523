/*
 * Keeps a moment as a single tick count, from which the parts, steps and spans are worked out.
 * Steps in hours and days go through AddSeconds, and spans in hours through SecondsSince, so they
 * share the same bounds.
 */
#pragma once

#include <compare>
#include <cstdint>

namespace sb {

// A moment on the local calendar, in ticks of 100 ns since 0001-01-01 00:00. The profile stores these ticks.
struct DateTime {
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
    static constexpr std::int64_t kTicksPerHour = 3600 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;
    // 1970-01-01 00:00.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    // Month and day count from 1, and the defaults together are tick 0.
    struct Parts {
        int year = 1;
        int month = 1;
        int day = 1;
        int hour = 0;
        int minute = 0;
        int second = 0;
    };

    std::int64_t ticks = 0;

    // A trip through Parts and back cuts the moment to its whole second.
    static DateTime FromParts(const Parts& parts);
    Parts ToParts() const;

    // Midnight at the start of this day.
    DateTime Date() const { return {ticks - ticks % kTicksPerDay}; }
    // 17:45 is 17.75 hours into its day, which the division cuts to 17.
    int Hour() const { return static_cast<int>(ticks % kTicksPerDay / kTicksPerHour); }

    DateTime AddSeconds(double seconds) const;
    DateTime AddHours(double hours) const { return AddSeconds(hours * 3600); }
    DateTime AddDays(double days) const { return AddHours(days * 24); }

    // Negative when `earlier` is in fact the later moment.
    double SecondsSince(DateTime earlier) const;
    double HoursSince(DateTime earlier) const { return SecondsSince(earlier) / 3600; }

    auto operator<=>(const DateTime&) const = default;
};

}  // namespace sb
