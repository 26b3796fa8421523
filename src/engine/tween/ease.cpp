#include "engine/tween/ease.h"

#include <cmath>

#include "engine/math/math.h"

namespace sb {
namespace {

float InBack(float t) {
    constexpr float kOvershoot = 1.70158f;
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

// Four parabolas, each lower than the last.
float OutBounce(float t) {
    const float x = t * 2.75f;
    const auto arc = [x](float centre, float floor) { return (x - centre) * (x - centre) + floor; };
    if (x < 1) return arc(0, 0);
    if (x < 2) return arc(1.5f, 0.75f);
    if (x < 2.5f) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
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
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * rest * rest;
        case Ease::OutCubic: return 1 - rest * rest * rest;
        case Ease::InOutSine: return (1 - std::cos(t * kPi)) / 2;
        case Ease::OutExpo: return 1 - std::exp2(-10 * t);
        case Ease::InBack: return InBack(t);
        case Ease::OutBack: return 1 - InBack(rest);
        case Ease::OutBounce: return OutBounce(t);
    }
    return t;
}

float Spring::Evaluate(float from, float to, float elapsed, float duration) const {
    if (elapsed <= 0) return from;
    if (elapsed >= duration) return to;
    const float swing = std::max(amplitude, std::abs(to - from));
    if (swing == 0) return to;
    const float phase = std::asin((to - from) / swing);
    return to + swing * std::exp2(-10 * elapsed / duration) * std::sin(elapsed * 2 * kPi / period - phase);
}

}  // namespace sb
