#pragma once

#include <vector>

#include "engine/math/math.h"

namespace sb {

// An open, uniform cubic B-spline, walked by arc length: t = 0.5 is halfway along it. It starts on the first control
// point and ends on the last, and is only drawn toward those between.
class BSpline {
public:
    BSpline() = default;
    explicit BSpline(std::vector<Vec3> controlPoints);

    float Length() const { return distances_.empty() ? 0 : distances_.back(); }
    Vec3 PointAt(float t) const;
    // Forward along the tangent, up as near world up as can be; no rotation where there is no tangent.
    Quat OrientationAt(float t) const;

private:
    // The curve's own parameter, one unit for each span, at a fraction of its length.
    float ParameterAt(float t) const;
    Vec3 ControlPoint(int index) const;
    Vec3 Evaluate(float parameter) const;
    Vec3 Derivative(float parameter) const;
    int SpanOf(float parameter) const;

    std::vector<Vec3> points_;
    std::vector<float> distances_;  // from the start to each of the evenly spaced samples of the parameter
};

}  // namespace sb
