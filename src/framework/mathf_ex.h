#pragma once

#include <cmath>

#include "engine/math/math.h"

// Distances for hit tests, and the axes of a rotation.
namespace sb::MathfEx {

inline bool Approx(float val, float about, float range) {
    return std::abs(val - about) < range;
}

// Unlike std::clamp it takes bounds in the wrong order: the upper one is tried first.
template <class T>
constexpr T Clamp(const T& value, const T& min, const T& max) {
    if (max < value) return max;
    return value < min ? min : value;
}

inline Vec3 GetForwardVector(Quat q) {
    return {2 * (q.x * q.z + q.w * q.y), 2 * (q.y * q.z - q.w * q.x), 1 - 2 * (q.x * q.x + q.y * q.y)};
}

inline Vec3 GetRightVector(Quat q) {
    return {1 - 2 * (q.y * q.y + q.z * q.z), 2 * (q.x * q.y + q.w * q.z), 2 * (q.x * q.z - q.w * q.y)};
}

inline Vec3 GetUpVector(Quat q) {
    return {2 * (q.x * q.y - q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z), 2 * (q.y * q.z + q.w * q.x)};
}

// Where on a segment its nearest point lies.
inline constexpr int kClosestAtStart = 1;
inline constexpr int kClosestAtEnd = 2;
inline constexpr int kClosestInside = 4;

// Sets `closestPoint` to one of the three above.
float SqrDistancePointToSegment(Vec3 point, Vec3 lineP1, Vec3 lineP2, int& closestPoint);
float SqrDistancePointToSegment(Vec3 point, Vec3 lineP1, Vec3 lineP2);

// Sets `closestPt1` and `closestPt2` to the point of each segment that is nearest the other.
float SqrDistanceSegmentToSegment(Vec3 start1, Vec3 end1, Vec3 start2, Vec3 end2, Vec3& closestPt1, Vec3& closestPt2);
float SqrDistanceSegmentToSegment(Vec3 start1, Vec3 end1, Vec3 start2, Vec3 end2);

}  // namespace sb::MathfEx

// Sine and cosine looked up in steps of a tenth of a degree; an angle is cut toward zero.
namespace sb::SinCosTable {

inline constexpr int TABLE_SIZE = 3600;
// Entries to the radian.
inline constexpr float TABLE_CONSTANT = 572.95776f;

float Sin(float radians);
float Cos(float radians);

// The tables are built on first use; these do it ahead of time.
void Prebuild();
void BuildSinTable();
void BuildCosTable();

}  // namespace sb::SinCosTable
