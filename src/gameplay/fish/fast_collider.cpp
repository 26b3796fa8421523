/*
 * Tests segments and spheres against capsules by comparing squared distances to each capsule's
 * axis with the squared reach. FastCollider stops at the first of its nodes that is hit, which
 * need not be the nearest.
 */
#include "gameplay/fish/fast_collider.h"

#include <algorithm>

#include "framework/mathf_ex.h"

namespace sb {

void FastColliderNode::Init(std::string nodeName, GameObject* attachedTo) {
    *this = {attachedTo, std::move(nodeName), kRight, -kRight, 0.5f};
}

bool FastColliderNode::IsLineSegmentIntersect(Vec3 lineStart, Vec3 lineEnd, Vec3& intersectPt) const {
    const float reach = GetWorldRadius();
    Vec3 onAxis;
    return MathfEx::SqrDistanceSegmentToSegment(lineStart, lineEnd, GetWorldFirstPt(), GetWorldLastPt(), intersectPt,
                                                onAxis) < reach * reach;
}

bool FastColliderNode::IsSphereOverlapped(Vec3 origin, float sphereRadius) const {
    // Adding the sphere's radius to the capsule's leaves only a point to measure.
    const float reach = GetWorldRadius() + sphereRadius;
    return MathfEx::SqrDistancePointToSegment(origin, GetWorldFirstPt(), GetWorldLastPt()) < reach * reach;
}

bool FastCollider::IsLineSegmentIntersect(Vec3 lineStart, Vec3 lineEnd, Vec3& intersectPt) const {
    for (const FastColliderNode& node : colliderNodes) {
        if (node.IsLineSegmentIntersect(lineStart, lineEnd, intersectPt)) return true;
    }
    // A node that was missed may have written its nearest point here.
    intersectPt = Vec3(0);
    return false;
}

bool FastCollider::IsSphereOverlapped(Vec3 origin, float radius) const {
    return std::ranges::any_of(colliderNodes,
                               [&](const FastColliderNode& node) { return node.IsSphereOverlapped(origin, radius); });
}

}  // namespace sb
