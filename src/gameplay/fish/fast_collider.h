#pragma once

#include <string>
#include <vector>

#include "engine/scene/game_object.h"

namespace sb {

// A capsule that follows an object. Its ends and radius are in that object's local space.
struct FastColliderNode {
    // The capsule an author starts from.
    void Init(std::string nodeName, GameObject* attachedTo);

    Vec3 GetWorldFirstPt() const { return transform->WorldPose().TransformPoint(firstPt); }
    Vec3 GetWorldLastPt() const { return transform->WorldPose().TransformPoint(lastPt); }
    Vec3 GetWorldCenter() const { return transform->WorldPose().TransformPoint((firstPt + lastPt) / 2.0f); }
    float GetWorldRadius() const { return radius * transform->WorldPose().scale.x; }

    // `intersectPt` is the point of the line nearest the capsule's axis. Merely touching is a miss, here and below.
    bool IsLineSegmentIntersect(Vec3 lineStart, Vec3 lineEnd, Vec3& intersectPt) const;
    bool IsSphereOverlapped(Vec3 origin, float sphereRadius) const;

    Ref<GameObject> transform;
    std::string name;
    Vec3 firstPt{0};
    Vec3 lastPt{0};
    float radius = 0;
};

// A fish's hit shape: a few capsules, asked in order.
class FastCollider final : public Component {
public:
    // A miss leaves `intersectPt` at the origin.
    bool IsLineSegmentIntersect(Vec3 lineStart, Vec3 lineEnd, Vec3& intersectPt) const;
    bool IsSphereOverlapped(Vec3 origin, float radius) const;

    std::vector<FastColliderNode> colliderNodes;
};

}  // namespace sb
