#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"

namespace icons {

using engine::Vec2;

// An axis-aligned box in drawing units.
struct Bounds {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    Bounds Grown(float by) const { return {min - Vec2(by), max + Vec2(by)}; }
};

// A region given by its signed distance (negative inside, in drawing units) and a box
// that holds it. Distances need only be exact near the edge: that is where the
// anti-aliasing reads them.
struct Shape {
    std::function<float(Vec2)> distance;
    Bounds bounds;
};

Shape Circle(Vec2 centre, float radius);
Shape Ellipse(Vec2 centre, Vec2 radii);
// A rectangle of the given half size with corners rounded by `radius`.
Shape RoundedRect(Vec2 centre, Vec2 half_size, float radius);
Shape Rect(Vec2 min, Vec2 max);
// A closed polygon; the points may run either way round and the outline may be concave.
Shape Polygon(std::vector<Vec2> points);
// A line from a to b, `width` thick, with round ends.
Shape Line(Vec2 a, Vec2 b, float width);
// A band of the given thickness around a circle of radius `radius`.
Shape Ring(Vec2 centre, float radius, float thickness);
// Part of a ring from angle `from_deg` to `to_deg` (0 points right, angles grow clockwise
// on screen since y points down), with round ends.
Shape Arc(Vec2 centre, float radius, float thickness, float from_deg, float to_deg);
// A star with `points` tips between the inner and outer radius, first tip straight up.
Shape Star(Vec2 centre, int points, float outer, float inner, float turn_deg = 0.0f);
// A regular polygon with `sides` corners, first corner straight up.
Shape RegularPolygon(Vec2 centre, int sides, float radius, float turn_deg = 0.0f);

Shape Union(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
// What is in `a` and not in `b`.
Shape Subtract(Shape a, Shape b);
// Grows (positive) or shrinks (negative) the shape by `by` units; shrinking rounds nothing.
Shape Offset(Shape s, float by);
// The shape turned by `deg` clockwise on screen about `pivot`.
Shape Rotated(Shape s, Vec2 pivot, float deg);

// Points of a regular polygon or star outline, useful for building polygons by hand.
std::vector<Vec2> StarPoints(Vec2 centre, int points, float outer, float inner, float turn_deg = 0.0f);
// Points along a quadratic curve from a to b bent towards `control`, `a` left out
// (so curves chain into one outline), `b` included.
std::vector<Vec2> CurvePoints(Vec2 a, Vec2 control, Vec2 b, int steps = 8);
// Appends `more` to `points`.
void Append(std::vector<Vec2>& points, const std::vector<Vec2>& more);
// `p` turned by `deg` clockwise on screen about `pivot`.
Vec2 Turn(Vec2 p, Vec2 pivot, float deg);

}  // namespace icons
