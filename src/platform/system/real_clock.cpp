/*
 * Reads the system's clocks and entropy, and paces a loop by sleeping on the steady clock, which
 * does not jump when the wall clock is set.
 */
#include "platform/system/real_clock.h"

#include <algorithm>
#include <ctime>
#include <random>
#include <thread>

namespace sb {

using std::chrono::duration;
using std::chrono::duration_cast;
using std::chrono::steady_clock;

double RealClock::SteadySeconds() {
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

DateTime RealClock::LocalTime() {
    using Ticks = duration<std::int64_t, std::ratio<1, DateTime::kTicksPerSecond>>;
    const Ticks sinceEpoch = duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    // The offset is added to the UTC ticks, so the result counts local time from DateTime's own
    // origin.
    return {DateTime::kUnixEpochTicks + sinceEpoch.count() + UtcOffsetSeconds() * DateTime::kTicksPerSecond};
}

int RealClock::UtcOffsetSeconds() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Seconds east of UTC with daylight saving included: 7200 at UTC+2.
    return static_cast<int>(local.tm_gmtoff);
}

std::uint64_t RealClock::Seed() {
    std::random_device entropy;
    return std::uniform_int_distribution<std::uint64_t>()(entropy);
}

void FramePacer::WaitForNextFrame(double framesPerSecond) {
    const auto period = duration_cast<steady_clock::duration>(duration<double>(1 / framesPerSecond));
    // At 50 frames a second the period is 20 ms. With due_ at 100 ms, a call at 110 sleeps until
    // 120. A call at 300 sets due_ to 300 and returns without sleeping, and the next frame is due
    // at 320.
    due_ = std::max(due_ + period, steady_clock::now());
    std::this_thread::sleep_until(due_);
}

}  // namespace sb
