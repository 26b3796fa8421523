/*
 * Samples a route's spline at even steps, then answers position and orientation queries by
 * blending the two nearest samples. CalculateSegments must run before any query, and again after
 * the spline or the segment count changes.
 */
#include "gameplay/fish/route.h"

#include <algorithm>

namespace sb {
namespace {

template <class Sample, class Blend>
Sample LookUp(const std::vector<Sample>& samples, float t, Blend blend) {
    if (t >= 1) return samples.back();
    // Written as a negation so that NaN also lands on the first sample.
    if (!(t > 0)) return samples.front();
    const float place = static_cast<float>(samples.size() - 1) * t;
    // With 33 samples, t = 0.26 gives place 8.32, so samples 8 and 9 blend at 0.32. The cap keeps
    // index + 1 inside the list should the product round up to the last place.
    const std::size_t index = std::min(static_cast<std::size_t>(place), samples.size() - 2);
    return blend(samples[index], samples[index + 1], place - static_cast<float>(index));
}

}  // namespace

void KyRoute::CalculateSegments() {
    positions.resize(numSegments + 1);
    orientations.resize(numSegments + 1);
    for (int i = 0; i <= numSegments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(numSegments);
        positions[i] = spline.PointAt(t);
        orientations[i] = spline.OrientationAt(t);
    }
}

Vec3 KyRoute::GetPositionOnRoute(float t) const {
    return LookUp(positions, t, [](Vec3 from, Vec3 to, float share) { return from + (to - from) * share; });
}

Quat KyRoute::GetOrientationOnRoute(float t) const {
    return LookUp(orientations, t, Nlerp);
}

}  // namespace sb
