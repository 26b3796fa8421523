/*
 * Tests the geometry helpers: axes of a rotation, distances between points and segments, the sine
 * table and the convex hull. Small tables of worked cases pin down the edge cases, and random
 * rounds compare results with a slower or independent check. The random generators have fixed
 * seeds, so a failing round can be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/random.h"
#include "framework/convex_hull.h"
#include "framework/mathf_ex.h"

namespace sb {
namespace {

TEST(MathfEx, AxesAreThoseOfTheRotation) {
    const Quat rotation = FromEuler({20, 130, -75});
    EXPECT_LT(glm::distance(MathfEx::GetForwardVector(rotation), rotation * kForward), 1e-5f);
    EXPECT_LT(glm::distance(MathfEx::GetRightVector(rotation), rotation * kRight), 1e-5f);
    EXPECT_LT(glm::distance(MathfEx::GetUpVector(rotation), rotation * kUp), 1e-5f);
}

TEST(MathfEx, PointToSegmentTellsWhereTheNearestPointIs) {
    const struct {
        Vec3 point;
        float sqrDistance;
        // Which part of the segment is nearest: 1 for the first end, 2 for the second, 4 for a
        // place between them. A foot exactly on an end counts as that end, as for {0, 2, 0} and
        // {4, 1, 0}.
        int closest;
    } cases[] = {{{-3, 4, 0}, 25, 1}, {{0, 2, 0}, 4, 1}, {{1, 0, 3}, 9, 4}, {{4, 1, 0}, 1, 2}, {{6, 0, 1}, 5, 2}};
    for (const auto& [point, sqrDistance, closest] : cases) {
        int found = 0;
        EXPECT_FLOAT_EQ(MathfEx::SqrDistancePointToSegment(point, {0, 0, 0}, {4, 0, 0}, found), sqrDistance);
        EXPECT_EQ(found, closest);
    }
}

// Ends on a small grid, so that crossing, parallel and zero-length segments all come up.
TEST(MathfEx, SegmentToSegmentAgreesWithWalkingAlongOne) {
    Random random(1);
    const auto anyPoint = [&] { return Vec3{random.Range(-2, 3), random.Next(2), random.Range(-2, 3)}; };
    for (int round = 0; round < 1500; ++round) {
        const Vec3 a = anyPoint(), b = anyPoint(), c = anyPoint(), d = anyPoint();
        float walked = 1e9f;
        // A step of 1/64 is exact in binary, so t reaches 1 and both ends are tried. Ends are at
        // most 5, 1 and 5 apart along the axes, a squared length of 51, so being half a step off
        // adds at most 51 / 128² = 0.003, within the tolerance of 0.005.
        for (float t = 0; t <= 1; t += 1.0f / 64) {
            walked = std::min(walked, MathfEx::SqrDistancePointToSegment(glm::mix(a, b, t), c, d));
        }
        Vec3 onFirst, onSecond;
        const float found = MathfEx::SqrDistanceSegmentToSegment(a, b, c, d, onFirst, onSecond);
        ASSERT_NEAR(found, walked, 0.005f) << "round " << round;
        // The two points handed back must really be as far apart as the distance returned.
        ASSERT_NEAR(glm::distance(onFirst, onSecond), std::sqrt(found), 1e-4f) << "round " << round;
    }
}

TEST(SinCosTable, FollowsTheCircleInStepsCutTowardZero) {
    for (float angle = -20; angle < 20; angle += 0.37f) {
        EXPECT_NEAR(SinCosTable::Sin(angle), std::sin(angle), 0.002f);
        EXPECT_NEAR(SinCosTable::Cos(angle), std::cos(angle), 0.002f);
    }
    // Cutting toward zero puts both 0.001 and -0.001 in step 0; rounding down would send the
    // negative one to the step before. A full turn wraps to 0, and NaN and huge angles must give 0
    // too.
    for (const float angle : {2 * kPi, 0.001f, -0.001f, NAN, 1e30f}) EXPECT_EQ(SinCosTable::Sin(angle), 0) << angle;
}

// The hull's corners, as positions in the list given.
std::vector<int> Hull(std::vector<Point> points) {
    std::vector<Point*> pointers;
    pointers.reserve(points.size());
    for (Point& point : points) pointers.push_back(&point);
    std::vector<int> corners;
    // The hull hands back pointers into the list, so subtraction gives the position. This tells
    // apart equal points, and holds because the list is not resized after the pointers are taken.
    for (const Point* corner : ConvexHull::FindConvexPolygon(pointers)) corners.push_back(corner - points.data());
    return corners;
}

TEST(ConvexHull, GivesOnlyCornersClockwiseFromTheLeftmost) {
    const struct {
        std::vector<Point> points;
        std::vector<int> corners;
    } cases[] = {
        {{}, {}},
        {{{1, 1}}, {0}},
        {{{5, 0}, {1, 1}}, {1, 0}},
        {{{4, 4}, {2, 2}, {0, 4}, {4, 0}, {0, 0}}, {4, 2, 0, 3}},
        {{{0, 0}, {2, 0}, {4, 0}, {4, 2}, {4, 4}, {0, 4}, {0, 2}}, {0, 5, 4, 2}},
        {{{0, 3}, {0, 1}, {0, 2}}, {1, 0}},
        {{{0.9f, 0}, {0.5f, 3}, {0.1f, 0}, {0.5f, 1}}, {2, 1, 0}},
        {{{0, 0}, {2, 3}, {2, 3}, {4, 0}, {4, 0}, {0, 0}}, {0, 1, 3}},
    };
    // Of several leftmost points the lowest comes first. Points inside or along an edge are
    // dropped, a straight line keeps its two ends, and of equal points the one listed first is
    // kept. Coordinates below 1 must not be cut to whole numbers.
    for (const auto& [points, corners] : cases) EXPECT_EQ(Hull(points), corners);
}

TEST(ConvexHull, EnclosesAnyShoal) {
    Random random(2);
    for (int round = 0; round < 200; ++round) {
        std::vector<Point> points(3 + random.Next(40));
        for (Point& point : points) point = {random.Range(-16.0f, 16.0f), random.Range(-9.0f, 9.0f)};
        const std::vector<int> corners = Hull(points);
        ASSERT_GE(corners.size(), 3u);
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Point from = points[corners[i]];
            // The remainder joins the last corner back to the first.
            const Point to = points[corners[(i + 1) % corners.size()]];
            for (const Point& point : points) {
                // Going clockwise, the shoal lies to the right of each edge, where this cross
                // product is negative; the small allowance is for points on the edge.
                ASSERT_LE((to.x - from.x) * (point.y - from.y) - (to.y - from.y) * (point.x - from.x), 1e-3f);
            }
        }
    }
}

}  // namespace
}  // namespace sb
