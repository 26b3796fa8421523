/*
 * Shapes motion over time: one function bends progress along a curve, the other gives a swing that
 * dies away around its goal. Both return exact end values at and beyond the ends.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/math/math.h"

namespace sb {
namespace {

// Dips below 0 first: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
float InBack(float t) {
    constexpr float kOvershoot = 1.70158f;
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

}  // namespace

float Evaluate(Ease ease, float progress) {
    if (progress <= 0) return 0;
    if (progress >= 1) return 1;
    const float t = progress;
    const float rest = 1 - t;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - rest * rest;
        case Ease::OutCubic: return 1 - rest * rest * rest;
        case Ease::InOutSine: return (1 - std::cos(t * kPi)) / 2;
        case Ease::OutExpo: return 1 - std::exp2(-10 * t);
        case Ease::InBack: return InBack(t);
        case Ease::OutBack: return 1 - InBack(rest);
    }
    return t;
}

float Spring::Evaluate(float from, float to, float elapsed, float duration) const {
    if (elapsed <= 0) return from;
    if (elapsed >= duration) return to;
    const float swing = std::max(amplitude, std::abs(to - from));
    if (swing == 0) return to;
    // This phase makes the curve leave from `from` at time 0. As swing is at least the distance,
    // asin gets a value within -1 to 1.
    const float phase = std::asin((to - from) / swing);
    return to + swing * std::exp2(-10 * elapsed / duration) * std::sin(elapsed * 2 * kPi / period - phase);
}

}  // namespace sb
