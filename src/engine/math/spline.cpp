/*
 * Samples the curve once, on construction, so that it can later be walked at even speed. PointAt
 * and OrientationAt turn a fraction of the length into the curve's parameter through the distance
 * table, then evaluate the curve or its tangent there. With fewer than two control points the
 * table stays empty, and both answer before touching it.
 */
#include "engine/math/spline.h"

#include <algorithm>

namespace sb {
namespace {
constexpr int kSamplesPerSpan = 32;
}

BSpline::BSpline(std::vector<Vec3> controlPoints) : points_(std::move(controlPoints)) {
    if (points_.size() < 2) return;
    // Four control points make three spans, so 96 steps and 97 table entries.
    const int samples = static_cast<int>(points_.size() - 1) * kSamplesPerSpan;
    distances_.push_back(0);
    Vec3 previous = Evaluate(0);
    for (int i = 1; i <= samples; ++i) {
        const Vec3 point = Evaluate(static_cast<float>(i) / kSamplesPerSpan);
        distances_.push_back(distances_.back() + glm::distance(previous, point));
        previous = point;
    }
}

Vec3 BSpline::PointAt(float t) const {
    if (points_.size() < 2) return points_.empty() ? Vec3(0) : points_.front();
    return Evaluate(ParameterAt(t));
}

Quat BSpline::OrientationAt(float t) const {
    return points_.size() < 2 ? kNoRotation : LookRotation(Derivative(ParameterAt(t)));
}

float BSpline::ParameterAt(float t) const {
    const float distance = Clamp01(t) * Length();
    // The search leaves out the first and last entries, so there is an entry before the result and
    // the result itself is valid even when rounding overshoots.
    const auto after = std::lower_bound(distances_.begin() + 1, distances_.end() - 1, distance);
    const float before = *(after - 1);
    const float fraction = *after > before ? (distance - before) / (*after - before) : 0;
    // Halfway between entries 40 and 41 gives (41 - 1 + 0.5) / 32, about 1.27: a little over a
    // quarter into the second span.
    return (static_cast<float>(after - distances_.begin() - 1) + fraction) / kSamplesPerSpan;
}

// Beyond each end lies the mirror image of its neighbour, which pins the curve to the end point.
Vec3 BSpline::ControlPoint(int index) const {
    const int last = static_cast<int>(points_.size()) - 1;
    if (index < 0) return 2.0f * points_[0] - points_[1];
    if (index > last) return 2.0f * points_[last] - points_[last - 1];
    return points_[index];
}

int BSpline::SpanOf(float parameter) const {
    // The very end belongs to the last span with u = 1: with four points, parameter 3 is span 2.
    return std::min(static_cast<int>(parameter), static_cast<int>(points_.size()) - 2);
}

Vec3 BSpline::Evaluate(float parameter) const {
    const int span = SpanOf(parameter);
    const float u = parameter - static_cast<float>(span);
    const float v = 1 - u;
    return (ControlPoint(span - 1) * (v * v * v) + ControlPoint(span) * (3 * u * u * u - 6 * u * u + 4) +
            ControlPoint(span + 1) * (3 * v * v * v - 6 * v * v + 4) + ControlPoint(span + 2) * (u * u * u)) /
           6.0f;
}

Vec3 BSpline::Derivative(float parameter) const {
    const int span = SpanOf(parameter);
    const float u = parameter - static_cast<float>(span);
    const float v = 1 - u;
    // These are the weights of Evaluate differentiated, with a common factor of 3 cancelled, hence
    // 2 and not 6.
    return (ControlPoint(span - 1) * (-v * v) + ControlPoint(span) * (3 * u * u - 4 * u) +
            ControlPoint(span + 1) * (4 * v - 3 * v * v) + ControlPoint(span + 2) * (u * u)) /
           2.0f;
}

}  // namespace sb
