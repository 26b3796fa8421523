/*
 * Finds where rays hit boxes, spheres and meshes. Physics walks the active objects and asks each
 * collider on the chosen layers; Collider::Raycast moves the ray into local space, and the shape's
 * Intersect answers there. The direction is never normalised, so a distance counts lengths of the
 * direction and means the same in local space and in the world.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/world.h"

namespace sb {
namespace {

struct TriangleHit {
    float distance;
    Vec3 weights;  // of the three corners
};

// Solves for the distance and the corner weights together. With corners (0,0,0), (1,0,0), (0,1,0)
// and a ray from (0.25,0.25,1) along (0,0,-1), u and v are 0.25, the distance is 1 and the weights
// are 0.5, 0.25, 0.25. From behind, approach is negative and the divisions still come out right,
// so both sides can be hit.
std::optional<TriangleHit> IntersectTriangle(const Ray& ray, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 normal = glm::cross(b - a, c - a);
    const float approach = -glm::dot(ray.direction, normal);
    // The ray runs parallel to the triangle, or the triangle has no area.
    if (approach == 0) return std::nullopt;
    const Vec3 sweep = glm::cross(ray.origin - a, ray.direction);
    const float u = glm::dot(c - a, sweep) / approach;
    const float v = -glm::dot(b - a, sweep) / approach;
    const float distance = glm::dot(ray.origin - a, normal) / approach;
    if (u < 0 || v < 0 || u + v > 1 || distance < 0) return std::nullopt;
    return TriangleHit{distance, {1 - u - v, u, v}};
}

}  // namespace

std::optional<RayHit> Collider::Raycast(const Ray& ray, float maxDistance) {
    const Pose& pose = Object().WorldPose();
    // A zero scale cannot be inverted.
    if (!IsRunning() || pose.scale.x == 0 || pose.scale.y == 0 || pose.scale.z == 0) return std::nullopt;
    std::optional<RayHit> hit =
        Intersect({pose.InverseTransformPoint(ray.origin) - center, pose.InverseTransformVector(ray.direction)});
    if (!hit || hit->distance > maxDistance) return std::nullopt;
    hit->collider = this;
    hit->point = ray.At(hit->distance);
    return hit;
}

// Narrows the stretch of ray that lies between each pair of faces. For size 2, origin -3 and
// direction 1 on an axis, that is 2 to 4. Starting at 0 makes a ray from inside hit at 0 and rules
// out a box behind. A flat box has enter equal to leave, which still counts.
std::optional<RayHit> BoxCollider::Intersect(const Ray& local) const {
    float enter = 0;
    float leave = kUnlimited;
    for (int axis = 0; axis < 3; ++axis) {
        const float half = size[axis] / 2;
        if (local.direction[axis] == 0) {
            if (std::abs(local.origin[axis]) > half) return std::nullopt;
            continue;
        }
        const float low = (-half - local.origin[axis]) / local.direction[axis];
        const float high = (half - local.origin[axis]) / local.direction[axis];
        enter = std::max(enter, std::min(low, high));
        leave = std::min(leave, std::max(low, high));
    }
    if (enter > leave) return std::nullopt;
    return RayHit{.distance = enter};
}

// Steps back from the point nearest the centre by half the chord. For radius 1, origin (0,0,-3)
// and direction (0,0,2), nearest is 1.5 and halfChord 0.5, so the hit is at 1. From inside, the
// distance is 0.
std::optional<RayHit> SphereCollider::Intersect(const Ray& local) const {
    const float speedSquared = glm::dot(local.direction, local.direction);
    if (speedSquared == 0) return std::nullopt;
    const float nearest = -glm::dot(local.origin, local.direction) / speedSquared;
    const Vec3 miss = local.At(nearest);
    const float slack = radius * radius - glm::dot(miss, miss);
    if (slack < 0) return std::nullopt;
    const float halfChord = std::sqrt(slack / speedSquared);
    if (nearest + halfChord < 0) return std::nullopt;
    return RayHit{.distance = std::max(nearest - halfChord, 0.0f)};
}

std::optional<RayHit> MeshCollider::Intersect(const Ray& local) const {
    std::optional<RayHit> nearest;
    if (!mesh) return nearest;
    for (const auto& indices : mesh->subMeshes) {
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const auto corner = [&](std::size_t k) { return mesh->vertices.at(indices[i + k]); };
            const std::optional<TriangleHit> hit = IntersectTriangle(local, corner(0), corner(1), corner(2));
            // Of equally near triangles, the first stays.
            if (!hit || (nearest && nearest->distance <= hit->distance)) continue;
            nearest = RayHit{.distance = hit->distance};
            for (int k = 0; k < 3 && !mesh->uv.empty(); ++k) {
                nearest->textureCoord += mesh->uv.at(indices[i + k]) * hit->weights[k];
            }
        }
    }
    return nearest;
}

std::vector<RayHit> Physics::RaycastAll(const Ray& ray, LayerMask layers, float maxDistance) {
    std::vector<RayHit> hits;
    World::Get().Walk(Inactive::Skip, [&](const GameObject& object) {
        if (!(layers & MaskOf(object.Layer()))) return;
        object.ForEach<Collider>([&](Collider& collider) {
            if (const std::optional<RayHit> hit = collider.Raycast(ray, maxDistance)) hits.push_back(*hit);
        });
    });
    // Stable, so hits at equal distance keep the order of the walk.
    std::ranges::stable_sort(hits, {}, &RayHit::distance);
    return hits;
}

std::optional<RayHit> Physics::Raycast(const Ray& ray, LayerMask layers, float maxDistance) {
    const std::vector<RayHit> hits = RaycastAll(ray, layers, maxDistance);
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

}  // namespace sb
