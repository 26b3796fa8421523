/*
 * Builds, blends and reads back rotations, and undoes a pose's scale and rotation. Directions go
 * through Normalized, whose zero result marks a missing direction that callers test for before
 * building a rotation.
 */
#include "engine/math/math.h"

#include <stb_perlin.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace sb {
namespace {

constexpr float kTiny = 1e-6f;

float WrappedDegrees(double radians) {
    const auto degrees = static_cast<float>(radians * 180 / 3.14159265358979323846);
    // Rounding must not make a level or straight-ahead angle read as 359.99997.
    if (std::abs(degrees) < 1e-4f) return 0;
    // The arctangent gives -180 to 180, so -90 becomes 270.
    return degrees < 0 ? degrees + 360 : degrees;
}

}  // namespace

Vec3 Normalized(Vec3 vector) {
    const float length = glm::length(vector);
    return length > kTiny ? vector / length : Vec3(0);
}

Quat AngleAxis(float degrees, Vec3 axis) {
    return glm::angleAxis(degrees * kDegToRad, axis);
}

Quat FromEuler(Vec3 degrees) {
    return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

Vec3 ToEuler(Quat rotation) {
    // The columns of the matrix are the turned X, Y and Z axes; double precision keeps the angles
    // steady near the vertical.
    const glm::dmat3 axes = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    const glm::dvec3 right = axes[0];
    const glm::dvec3 up = axes[1];
    const glm::dvec3 forward = axes[2];
    const double level = std::hypot(forward.x, forward.z);
    const float pitch = WrappedDegrees(std::atan2(-forward.y, level));
    // Looking straight up or down, yaw and roll are one turn; it is given to the yaw.
    if (level < 1e-5) return {pitch, WrappedDegrees(std::atan2(-right.z, right.x)), 0};
    return {pitch, WrappedDegrees(std::atan2(forward.x, forward.z)), WrappedDegrees(std::atan2(right.y, up.y))};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalized(forward);
    if (z == Vec3(0)) return kNoRotation;
    const Vec3 x = Normalized(glm::cross(up, z));
    // With `up` along the view there is no sideways axis to build on, so the shortest turn is
    // used.
    if (x == Vec3(0)) return FromToRotation(kForward, z);
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    from = Normalized(from);
    to = Normalized(to);
    if (from == Vec3(0) || to == Vec3(0)) return kNoRotation;
    const float w = 1 + glm::dot(from, to);
    // Adding 1 to the cosine halves the angle, as a quaternion needs: for 90° both w and the cross
    // product have length 1, which normalises to 0.707 each.
    if (w > kTiny) return glm::normalize(Quat(w, glm::cross(from, to)));
    // For opposite directions the cross product vanishes. World up, less its part along `from`,
    // gives a perpendicular axis for the half turn; a vertical `from` leaves nothing, so Z serves.
    const Vec3 axis = Normalized(kUp - from * from.y);
    return {0, axis == Vec3(0) ? kForward : axis};
}

Quat Nlerp(Quat from, Quat to, float t) {
    // A quaternion and its negative are the same rotation, and the nearer one gives the short way.
    if (glm::dot(from, to) < 0) to = -to;
    return glm::normalize(from * (1 - t) + to * t);
}

Quat Slerp(Quat from, Quat to, float t) {
    return glm::normalize(glm::slerp(from, to, t));
}

float AngleBetween(Quat a, Quat b) {
    // Rounding can push the dot product past 1, where acos has no answer.
    return 2 * std::acos(std::min(std::abs(glm::dot(a, b)), 1.0f)) * kRadToDeg;
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = AngleBetween(from, to);
    return angle <= maxDegrees ? to : Slerp(from, to, maxDegrees / angle);
}

float PerlinNoise(Vec3 point) {
    return stb_perlin_noise3(point.x, point.y, point.z, 0, 0, 0);
}

Vec3 Pose::InverseTransformVector(Vec3 world) const {
    Vec3 local = Inverse(rotation) * world;
    for (int axis = 0; axis < 3; ++axis) local[axis] = scale[axis] == 0 ? 0 : local[axis] / scale[axis];
    return local;
}

}  // namespace sb
