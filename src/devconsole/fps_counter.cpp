#include "devconsole/fps_counter.h"

#include <cmath>

#include "engine/core/time.h"

namespace sb {

Routine FPSCounter::Measure() {
    while (true) {
        const std::int64_t framesBefore = Time::FrameCount();
        const double timeBefore = Time::RealTime();
        co_await Seconds(frequency);
        // A period shorter than a frame can end within the frame it began in.
        const double elapsed = Time::RealTime() - timeBefore;
        if (elapsed > 0)
            fps = static_cast<int>(std::lrint(static_cast<double>(Time::FrameCount() - framesBefore) / elapsed));
    }
}

}  // namespace sb
