#pragma once

#include <limits>
#include <optional>

#include "engine/render/mesh.h"
#include "engine/scene/game_object.h"

namespace sb {

class Collider;

struct RayHit {
    Ref<Collider> collider;
    Vec3 point{0};
    // In lengths of the ray's direction.
    float distance = 0;
    // Mesh colliders only.
    Vec2 textureCoord{0};
};

// A shape in its object's local space that rays can hit. Nothing collides or moves.
class Collider : public Component {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::max();

    // A collider that is disabled or on an inactive object is never hit.
    std::optional<RayHit> Raycast(const Ray& ray, float maxDistance = kUnlimited);
    // The middle of the shape, in the world.
    Vec3 WorldCenter() const { return Object().WorldPose().TransformPoint(center); }

    Vec3 center{0};

private:
    // The ray is given from `center`, in local units. Fills in the distance, and the texture coordinates if any.
    virtual std::optional<RayHit> Intersect(const Ray& local) const = 0;
};

class BoxCollider final : public Collider {
public:
    explicit BoxCollider(Vec3 boxSize = Vec3(1)) : size(boxSize) {}

    // It may be flat.
    Vec3 size;

private:
    std::optional<RayHit> Intersect(const Ray& local) const override;
};

class SphereCollider final : public Collider {
public:
    explicit SphereCollider(float sphereRadius = 0.5f) : radius(sphereRadius) {}

    float radius;

private:
    std::optional<RayHit> Intersect(const Ray& local) const override;
};

// Tests every triangle, so give it a coarse mesh.
class MeshCollider final : public Collider {
public:
    explicit MeshCollider(SharedMesh shape = nullptr) : mesh(std::move(shape)) {}

    SharedMesh mesh;

private:
    std::optional<RayHit> Intersect(const Ray& local) const override;
};

namespace Physics {

// Every hit on objects of those layers, nearest first.
std::vector<RayHit> RaycastAll(const Ray& ray, LayerMask layers = kAllLayers, float maxDistance = Collider::kUnlimited);
std::optional<RayHit> Raycast(const Ray& ray, LayerMask layers = kAllLayers, float maxDistance = Collider::kUnlimited);

}  // namespace Physics
}  // namespace sb
