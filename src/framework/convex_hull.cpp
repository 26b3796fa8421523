/*
 * Finds the convex outline of a set of points. FindConvexPolygon sorts them, splits them by the
 * line from the first to the last, has ConvexHullCore thin out each side, and joins the two
 * chains. The result points at the caller's own points.
 */
#include "framework/convex_hull.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/math.h"

namespace sb::ConvexHull {
namespace {

std::pair<float, float> Place(const Point* point) {
    return {point->x, point->y};
}

float Heading(const Point& from, const Point& to) {
    return std::atan2(to.y - from.y, to.x - from.x) * 180 / kPi;
}

}  // namespace

std::vector<Point*> FindConvexPolygon(std::vector<Point*>& points) {
    // This reorders the caller's vector. Sorting by x, then y, puts the extremes at the ends and
    // keeps the headings in IsAngleConvex between -90 and 90 degrees, where they compare without
    // wrapping round.
    std::ranges::stable_sort(points, {}, Place);
    // Points in one place have no heading from each other, so the first stands for them all.
    std::vector<Point*> distinct = points;
    const auto coincide = [](const Point* a, const Point* b) { return Place(a) == Place(b); };
    distinct.erase(std::unique(distinct.begin(), distinct.end(), coincide), distinct.end());
    if (distinct.size() < 3) return distinct;

    Point* const first = distinct.front();
    Point* const last = distinct.back();
    const float deltaX = last->x - first->x;
    const float deltaY = last->y - first->y;
    const float denominator = deltaX * deltaX + deltaY * deltaY;
    std::vector<Point*> upper{first};
    std::vector<Point*> lower{first};
    for (std::size_t i = 1; i + 1 < distinct.size(); ++i) {
        Point* const point = distinct[i];
        const bool isBelow = MinimumDistanceBetweenPointAndLine2D(*first, *last, *point, deltaX, deltaY, denominator);
        (isBelow ? lower : upper).push_back(point);
    }
    upper.push_back(last);
    lower.push_back(last);

    // Both chains have the same two ends.
    std::vector<Point*> polygon = ConvexHullCore(upper, true);
    const std::vector<Point*> lowerHull = ConvexHullCore(lower, false);
    // The lower chain is added backwards without its ends. The corners of a square of side 2 come
    // out as (0, 0), (0, 2), (2, 2), (2, 0).
    polygon.insert(polygon.end(), lowerHull.rbegin() + 1, lowerHull.rend() - 1);
    return polygon;
}

std::vector<Point*> ConvexHullCore(const std::vector<Point*>& points, bool isTop) {
    std::vector<Point*> result;
    for (Point* point : points) {
        result.push_back(point);
        while (result.size() > 2 && !IsAngleConvex(result, isTop)) result.erase(result.end() - 2);
    }
    return result;
}

// Needs at least three points. Equal headings count as not convex, so points along a straight edge
// are dropped.
bool IsAngleConvex(const std::vector<Point*>& result, bool isTop) {
    const auto latest = result.rbegin();
    const float before = Heading(*latest[2], *latest[1]);
    const float after = Heading(*latest[1], *latest[0]);
    return isTop ? after < before : before < after;
}

bool MinimumDistanceBetweenPointAndLine2D(const Point& p1, const Point& /*p2*/, const Point& p3, float deltaX,
                                          float deltaY, float denominator) {
    // First and last share an x only if all the points do; they then all go to the upper chain,
    // which shrinks to its two ends.
    if (deltaX == 0) return false;
    const float along = ((p3.x - p1.x) * deltaX + (p3.y - p1.y) * deltaY) / denominator;
    // Compares heights, not distances: the point is below if the nearest place on the line is
    // higher than it is.
    return along * deltaY + p1.y - p3.y > 0;
}

}  // namespace sb::ConvexHull
