#include "framework/mathf_ex.h"

#include <array>
#include <cstdint>

namespace sb::MathfEx {
namespace {

constexpr float kSmall = 0.000001f;

float SqrLength(Vec3 vector) {
    return glm::dot(vector, vector);
}

// How far along a segment a point is, with the division put off until it is known to be needed.
struct Fraction {
    float numerator;
    float denominator;

    float Value() const { return std::abs(numerator) < kSmall ? 0 : numerator / denominator; }
};

Fraction ClampedFraction(float numerator, float denominator) {
    if (numerator < 0) return {0, 1};
    if (numerator > denominator) return {1, 1};
    return {numerator, denominator};
}

}  // namespace

float SqrDistancePointToSegment(Vec3 point, Vec3 lineP1, Vec3 lineP2, int& closestPoint) {
    const Vec3 line = lineP2 - lineP1;
    const float along = glm::dot(point - lineP1, line);
    if (along <= 0) {
        closestPoint = kClosestAtStart;
        return SqrLength(point - lineP1);
    }
    const float sqrLength = SqrLength(line);
    if (along < sqrLength) {
        closestPoint = kClosestInside;
        return SqrLength(point - (lineP1 + along / sqrLength * line));
    }
    closestPoint = kClosestAtEnd;
    return SqrLength(point - lineP2);
}

float SqrDistancePointToSegment(Vec3 point, Vec3 lineP1, Vec3 lineP2) {
    int closestPoint = 0;
    return SqrDistancePointToSegment(point, lineP1, lineP2, closestPoint);
}

// Finds the nearest points of the two endless lines, s along the first and t along the second, then pulls each back
// onto its segment and lets the other follow.
float SqrDistanceSegmentToSegment(Vec3 start1, Vec3 end1, Vec3 start2, Vec3 end2, Vec3& closestPt1, Vec3& closestPt2) {
    const Vec3 u = end1 - start1;
    const Vec3 v = end2 - start2;
    const Vec3 w = start1 - start2;
    const float a = glm::dot(u, u);
    const float b = glm::dot(u, v);
    const float c = glm::dot(v, v);
    const float d = glm::dot(u, w);
    const float e = glm::dot(v, w);
    const float determinant = a * c - b * b;

    Fraction s{b * e - c * d, determinant};
    Fraction t{a * e - b * d, determinant};
    if (determinant < kSmall || s.numerator < 0) {
        s = {0, 1};
        t = {e, c};
    } else if (s.numerator > s.denominator) {
        s = {1, 1};
        t = {e + b, c};
    }

    // A second segment of no length is all start, and the first must still come as near to it as it can.
    if (t.numerator < 0 || c == 0) {
        t = {0, 1};
        s = ClampedFraction(-d, a);
    } else if (t.numerator > t.denominator) {
        t.numerator = t.denominator;
        s = ClampedFraction(-d + b, a);
    }

    const Vec3 along1 = s.Value() * u;
    const Vec3 along2 = t.Value() * v;
    closestPt1 = start1 + along1;
    closestPt2 = start2 + along2;
    return SqrLength(w + along1 - along2);
}

float SqrDistanceSegmentToSegment(Vec3 start1, Vec3 end1, Vec3 start2, Vec3 end2) {
    Vec3 closestPt1;
    Vec3 closestPt2;
    return SqrDistanceSegmentToSegment(start1, end1, start2, end2, closestPt1, closestPt2);
}

}  // namespace sb::MathfEx

namespace sb::SinCosTable {
namespace {

using Table = std::array<float, TABLE_SIZE>;

constexpr float kStep = 0.0017453294f;

Table Tabulate(float (*function)(float)) {
    Table table;
    float angle = 0;
    for (float& entry : table) {
        entry = function(angle);
        angle += kStep;
    }
    return table;
}

const Table& SinTable() {
    static const Table table = Tabulate([](float angle) { return std::sin(angle); });
    return table;
}

const Table& CosTable() {
    static const Table table = Tabulate([](float angle) { return std::cos(angle); });
    return table;
}

std::size_t IndexOf(float radians) {
    constexpr float kLargestConvertible = 1e18f;
    const float steps = radians * TABLE_CONSTANT;
    if (!(std::abs(steps) < kLargestConvertible)) return 0;
    const std::int64_t index = static_cast<std::int64_t>(steps) % TABLE_SIZE;
    return static_cast<std::size_t>(index < 0 ? index + TABLE_SIZE : index);
}

}  // namespace

float Sin(float radians) {
    return SinTable()[IndexOf(radians)];
}

float Cos(float radians) {
    return CosTable()[IndexOf(radians)];
}

void Prebuild() {
    BuildSinTable();
    BuildCosTable();
}

void BuildSinTable() {
    SinTable();
}

void BuildCosTable() {
    CosTable();
}

}  // namespace sb::SinCosTable
