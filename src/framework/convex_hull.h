#pragma once

#include <vector>

namespace sb {

// A point of the plane. Derive from it to carry something through ConvexHull.
struct Point {
    float x = 0;
    float y = 0;
};

namespace ConvexHull {

// The corners of the hull, clockwise from the leftmost; points along an edge are left out. They are the very points
// given, so each can be cast back to its own type. Sorts `points` by x, then y.
std::vector<Point*> FindConvexPolygon(std::vector<Point*>& points);

// The upper or lower chain of points that run from left to right.
std::vector<Point*> ConvexHullCore(const std::vector<Point*>& points, bool isTop);
// Whether the last three points turn the way that chain must.
bool IsAngleConvex(const std::vector<Point*>& result, bool isTop);
// Whether p3 lies below the line from p1 to p2, given that line's extent and squared length.
bool MinimumDistanceBetweenPointAndLine2D(const Point& p1, const Point& p2, const Point& p3, float deltaX, float deltaY,
                                          float denominator);

}  // namespace ConvexHull
}  // namespace sb
