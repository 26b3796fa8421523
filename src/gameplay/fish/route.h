#pragma once

#include <vector>

#include "engine/math/spline.h"
#include "engine/scene/component.h"

namespace sb {

// Says who swims the route on its object: one fish, or a formation of that kind.
class KyFishData final : public Component {
public:
    bool isGroup = false;
    int fishID = -1;
    int fishGroupID = -1;
};

// A path across the table. Its curve is sampled once, so that a fish costs one lookup and one interpolation a frame.
class KyRoute final : public Component {
public:
    void CalculateSegments();
    bool IsValid() const { return !positions.empty(); }

    // `t` is the share of the route's length; beyond 1 lies the end.
    Vec3 GetPositionOnRoute(float t) const;
    Quat GetOrientationOnRoute(float t) const;
    float GetLength() const { return spline.Length(); }

    // In the world.
    BSpline spline;
    int numSegments = 32;
    std::vector<Vec3> positions;
    std::vector<Quat> orientations;
};

}  // namespace sb
