#pragma once

#include <glm/common.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// Space is left-handed: X right, Y up (toward the table's camera), Z forward (up the screen on the table, away from
// the viewer in the UI). Angles are degrees.
namespace sb {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Quat kNoRotation{1, 0, 0, 0};

inline float Clamp01(float value) {
    return glm::clamp(value, 0.0f, 1.0f);
}

// The unit vector, or zero for a vector too short to have a direction.
Vec3 Normalized(Vec3 vector);

inline Quat Inverse(Quat rotation) {
    return {rotation.w, -rotation.x, -rotation.y, -rotation.z};
}
Quat AngleAxis(float degrees, Vec3 axis);
// Turns about Z, then X, then Y.
Quat FromEuler(Vec3 degrees);
// Each angle in [0, 360), the pitch within 90° of level: (180, y, 0) reads back as (0, y + 180, 180).
Vec3 ToEuler(Quat rotation);
// Forward along `forward`, up as near `up` as can be; no rotation for a zero `forward`.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
// The shortest arc. Opposite directions turn about Y where they can.
Quat FromToRotation(Vec3 from, Vec3 to);
// Normalised linear interpolation, the short way round.
Quat Nlerp(Quat from, Quat to, float t);
Quat Slerp(Quat from, Quat to, float t);
float AngleBetween(Quat a, Quat b);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);

// Smooth noise, roughly in [-1, 1].
float PerlinNoise(Vec3 point);

// Position, rotation and scale. Scales combine axis by axis, so nothing ever shears.
struct Pose {
    Vec3 position{0};
    Quat rotation = kNoRotation;
    Vec3 scale{1};

    Vec3 TransformPoint(Vec3 local) const { return position + rotation * (scale * local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return InverseTransformVector(world - position); }
    // An axis scaled to nothing gives 0.
    Vec3 InverseTransformVector(Vec3 world) const;

    Pose operator*(const Pose& child) const {
        return {TransformPoint(child.position), rotation * child.rotation, scale * child.scale};
    }
};

struct Ray {
    Vec3 origin{0};
    Vec3 direction = kForward;

    Vec3 At(float distance) const { return origin + direction * distance; }
};

struct Rect {
    Vec2 min{0};
    Vec2 max{0};

    static Rect Around(Vec2 centre, Vec2 size) { return {centre - size / 2.0f, centre + size / 2.0f}; }

    Vec2 Size() const { return max - min; }
    Vec2 Centre() const { return (min + max) / 2.0f; }
    // The point at a fraction of the way across and up.
    Vec2 At(Vec2 fraction) const { return min + Size() * fraction; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Overlaps(const Rect& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    Rect Intersection(const Rect& o) const { return {glm::max(min, o.min), glm::min(max, o.max)}; }
    Rect Including(Vec2 p) const { return {glm::min(min, p), glm::max(max, p)}; }

    bool operator==(const Rect&) const = default;
};

}  // namespace sb
