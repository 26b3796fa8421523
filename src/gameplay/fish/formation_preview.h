#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/math/math.h"

namespace sb {

class Camera;
class FGCustomInfo;

// What a designer sees of a formation, as geometry in the world for a developer tool to draw.
struct FormationPreview {
    struct Polyline {
        std::vector<Vec3> points;
        Color color;
    };
    struct Sphere {
        Vec3 center;
        float radius;
        Color color;
    };

    // Markers grow with the camera's view, so they keep their size on the screen.
    static FormationPreview Of(const FGCustomInfo& formation, const Camera& viewer, bool isSelected);

    // The members' weaves while the formation is simulated, then the cross at its origin.
    std::vector<Polyline> lines;
    // One for each member, then one for the origin.
    std::vector<Sphere> spheres;
};

}  // namespace sb
