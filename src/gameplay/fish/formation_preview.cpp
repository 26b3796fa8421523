/*
 * Turns a formation into lines and spheres without drawing anything itself. Each member gives a
 * marker and, during simulation, the curve of its weave; a white cross and a small sphere then
 * mark the origin.
 */
#include "gameplay/fish/formation_preview.h"

#include <cmath>

#include "engine/render/camera.h"
#include "gameplay/fish/formation.h"

namespace sb {
namespace {

constexpr float kWeaveLength = 40;
constexpr int kWeaveSteps = 400;
constexpr float kMarkerScalePerViewSize = 2.5f;
constexpr float kOriginMarkerSize = 0.002f;
constexpr float kCrossReach = 2;
constexpr Color kSelectedColor{1, 0.92f, 0.016f, 1};

std::vector<Vec3> WeaveOf(const FGCustomNode& node) {
    std::vector<Vec3> points;
    for (int step = 0; step <= kWeaveSteps; ++step) {
        const float share = static_cast<float>(step) / kWeaveSteps;
        // With heightSin 3 and loopSin 2, step 50 has share 0.125 and a sine of 1, so the point
        // lies 5 along X and 3 along Z from the node.
        const float sway = node.heightSin * std::sin(share * 2 * kPi * static_cast<float>(node.loopSin));
        points.push_back(node.Object().Position() + Vec3(share * kWeaveLength, 0, sway));
    }
    return points;
}

}  // namespace

FormationPreview FormationPreview::Of(const FGCustomInfo& formation, const Camera& viewer, bool isSelected) {
    FormationPreview preview;
    // A view twice as large doubles every radius, which cancels out on the screen.
    const float scale = kMarkerScalePerViewSize * viewer.orthographicSize;
    const Color markerColor = isSelected ? kSelectedColor : formation.colorGizmos;
    for (const FGCustomNode* node : formation.GetNodes()) {
        if (formation.isSimulation) preview.lines.push_back({WeaveOf(*node), formation.colorLine});
        preview.spheres.push_back({node->Object().Position(), formation.sizeGizmos * scale, markerColor});
    }

    const Vec3 origin = formation.Object().Position();
    // Each arm reaches both ways from the origin, so a line is 4 long.
    for (const Vec3 arm : {kRight * kCrossReach, kForward * kCrossReach}) {
        preview.lines.push_back({{origin - arm, origin + arm}, kWhite});
    }
    preview.spheres.push_back({origin, kOriginMarkerSize * scale, kWhite});
    return preview;
}

}  // namespace sb
