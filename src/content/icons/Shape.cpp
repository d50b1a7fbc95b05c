/*
 * Builds drawable regions as closures that return a signed distance, paired with a box around the
 * region. Primitives capture their parameters by value, and the combining functions move their
 * operands' closures into a new one, so a finished shape owns all it needs and can be nested
 * freely. Point helpers such as CurvePoints and StarPoints produce outlines that end up in
 * Polygon. Angles are given in degrees and turned into radians here.
 */
#include "content/icons/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace icons {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Needs at least one point, since it starts from the first; Polygon therefore does too.
Bounds BoundsOf(const std::vector<Vec2>& points) {
    Bounds b{points.front(), points.front()};
    for (const Vec2& p : points) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

Bounds Join(const Bounds& a, const Bounds& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

Bounds Overlap(const Bounds& a, const Bounds& b) {
    Bounds o{glm::max(a.min, b.min), glm::min(a.max, b.max)};
    // Boxes that don't meet would come out inverted. Spans 0..2 and 5..8 give min 5 and max 2, so
    // max is raised to 5 and the box is empty.
    o.max = glm::max(o.max, o.min);
    return o;
}

}  // namespace

// With y pointing down, this rotation is clockwise on screen: (1, 0) turned by 90 about the origin
// becomes (0, 1), below it.
Vec2 Turn(Vec2 p, Vec2 pivot, float deg) {
    const float c = std::cos(deg * kDegToRad);
    const float s = std::sin(deg * kDegToRad);
    const Vec2 d = p - pivot;
    return pivot + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
}

Shape Circle(Vec2 centre, float radius) {
    return {[=](Vec2 p) { return glm::length(p - centre) - radius; },
            {centre - Vec2(radius), centre + Vec2(radius)}};
}

Shape Ellipse(Vec2 centre, Vec2 radii) {
    // A first-order estimate of the distance: exact on the outline, close near it.
    return {[=](Vec2 p) {
                const Vec2 q = p - centre;
                const float k0 = glm::length(q / radii);
                const float k1 = glm::length(q / (radii * radii));
                // At the centre both lengths are zero and the formula would divide by zero, so the
                // depth to the nearest side is returned.
                if (k1 < 1e-6f) return -std::min(radii.x, radii.y);
                return k0 * (k0 - 1.0f) / k1;
            },
            {centre - radii, centre + radii}};
}

Shape RoundedRect(Vec2 centre, Vec2 half_size, float radius) {
    // Half sizes must not be negative, or the clamp's limits would be reversed. A radius above the
    // shorter half is cut down to it, giving fully round ends.
    radius = std::clamp(radius, 0.0f, std::min(half_size.x, half_size.y));
    return {[=](Vec2 p) {
                // The box is shrunk by the radius and the radius is taken off the distance again,
                // so corners round without the sides moving. With half size (10, 5), radius 2 and
                // a point 12 to the right, q is (4, -3) and the result is 4 - 2 = 2.
                const Vec2 q = glm::abs(p - centre) - half_size + Vec2(radius);
                return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
            },
            {centre - half_size, centre + half_size}};
}

Shape Rect(Vec2 min, Vec2 max) {
    return RoundedRect((min + max) * 0.5f, (max - min) * 0.5f, 0.0f);
}

Shape Polygon(std::vector<Vec2> points) {
    // Must be computed before the points are moved into the closure.
    const Bounds bounds = BoundsOf(points);
    return {[pts = std::move(points)](Vec2 p) {
                float d = glm::dot(p - pts[0], p - pts[0]);
                float sign = 1.0f;
                const size_t n = pts.size();
                for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
                    const Vec2 e = pts[j] - pts[i];
                    const Vec2 w = p - pts[i];
                    const float len2 = glm::dot(e, e);
                    const float t = len2 > 0.0f ? std::clamp(glm::dot(w, e) / len2, 0.0f, 1.0f) : 0.0f;
                    const Vec2 b = w - e * t;
                    // Distances stay squared through the loop, so one square root at the end is
                    // enough.
                    d = std::min(d, glm::dot(b, b));
                    const bool c1 = p.y >= pts[i].y;
                    const bool c2 = p.y < pts[j].y;
                    const bool c3 = e.x * w.y > e.y * w.x;
                    // Flips the sign for an edge that crosses the point's horizontal line on one
                    // side of it; an odd number of flips means inside. One end of the height test
                    // is inclusive and the other is not, so a corner shared by two edges isn't
                    // counted twice.
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
                }
                return sign * std::sqrt(d);
            },
            bounds};
}

Shape Line(Vec2 a, Vec2 b, float width) {
    const float r = width * 0.5f;
    return {[=](Vec2 p) {
                const Vec2 pa = p - a;
                const Vec2 ba = b - a;
                const float len2 = glm::dot(ba, ba);
                // When both ends coincide the line becomes a dot of radius r.
                const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
                return glm::length(pa - ba * h) - r;
            },
            {glm::min(a, b) - Vec2(r), glm::max(a, b) + Vec2(r)}};
}

Shape Ring(Vec2 centre, float radius, float thickness) {
    const float half = thickness * 0.5f;
    return {[=](Vec2 p) { return std::abs(glm::length(p - centre) - radius) - half; },
            {centre - Vec2(radius + half), centre + Vec2(radius + half)}};
}

Shape Arc(Vec2 centre, float radius, float thickness, float from_deg, float to_deg) {
    if (to_deg < from_deg) std::swap(from_deg, to_deg);
    const float half = thickness * 0.5f;
    const float from = from_deg * kDegToRad;
    const float span = (to_deg - from_deg) * kDegToRad;
    const Vec2 end_a = centre + radius * Vec2(std::cos(from), std::sin(from));
    const Vec2 end_b = centre + radius * Vec2(std::cos(from + span), std::sin(from + span));
    return {[=](Vec2 p) {
                const Vec2 q = p - centre;
                float angle = std::atan2(q.y, q.x) - from;
                const float turn = 2.0f * std::numbers::pi_v<float>;
                // Wraps the angle into one turn counted from the start, so arcs may cross 0
                // degrees. For 300 to 420, a point at 30 gives -270, then 90, which is within the
                // span of 120.
                angle = std::fmod(std::fmod(angle, turn) + turn, turn);
                if (angle <= span) return std::abs(glm::length(q) - radius) - half;
                // Beyond the span, the nearer end point gives the distance, which makes the round
                // caps.
                return std::min(glm::length(p - end_a), glm::length(p - end_b)) - half;
            },
            {centre - Vec2(radius + half), centre + Vec2(radius + half)}};
}

std::vector<Vec2> StarPoints(Vec2 centre, int points, float outer, float inner, float turn_deg) {
    std::vector<Vec2> pts;
    const int corners = points * 2;
    for (int i = 0; i < corners; ++i) {
        // Subtracting 90 degrees puts the first tip straight up. Five points make ten corners 36
        // degrees apart, alternating between outer and inner radius.
        const float angle = (turn_deg - 90.0f) * kDegToRad +
                            static_cast<float>(i) * std::numbers::pi_v<float> / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        pts.push_back(centre + r * Vec2(std::cos(angle), std::sin(angle)));
    }
    return pts;
}

std::vector<Vec2> CurvePoints(Vec2 a, Vec2 control, Vec2 b, int steps) {
    std::vector<Vec2> pts;
    // Starting at 1 skips a; at the last step u is 0, so the curve ends exactly on b. Halfway, the
    // weights of a, control and b are 0.25, 0.5 and 0.25.
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float u = 1.0f - t;
        pts.push_back(a * (u * u) + control * (2.0f * u * t) + b * (t * t));
    }
    return pts;
}

// The two must be different vectors, as a vector can't insert a range of its own elements.
void Append(std::vector<Vec2>& points, const std::vector<Vec2>& more) {
    points.insert(points.end(), more.begin(), more.end());
}

Shape Star(Vec2 centre, int points, float outer, float inner, float turn_deg) {
    return Polygon(StarPoints(centre, points, outer, inner, turn_deg));
}

Shape RegularPolygon(Vec2 centre, int sides, float radius, float turn_deg) {
    std::vector<Vec2> pts;
    for (int i = 0; i < sides; ++i) {
        const float angle = (turn_deg - 90.0f) * kDegToRad + static_cast<float>(i) * 2.0f *
                                                                 std::numbers::pi_v<float> /
                                                                 static_cast<float>(sides);
        pts.push_back(centre + radius * Vec2(std::cos(angle), std::sin(angle)));
    }
    return Polygon(std::move(pts));
}

Shape Union(Shape a, Shape b) {
    const Bounds bounds = Join(a.bounds, b.bounds);
    return {
        [da = std::move(a.distance), db = std::move(b.distance)](Vec2 p) { return std::min(da(p), db(p)); },
        bounds};
}

Shape Intersect(Shape a, Shape b) {
    const Bounds bounds = Overlap(a.bounds, b.bounds);
    return {
        [da = std::move(a.distance), db = std::move(b.distance)](Vec2 p) { return std::max(da(p), db(p)); },
        bounds};
}

Shape Subtract(Shape a, Shape b) {
    const Bounds bounds = a.bounds;
    // Negating the second distance turns that shape inside out, so this is an intersection with
    // its outside. Cutting can't enlarge a, so its box still fits.
    return {
        [da = std::move(a.distance), db = std::move(b.distance)](Vec2 p) { return std::max(da(p), -db(p)); },
        bounds};
}

Shape Offset(Shape s, float by) {
    // The box grows with the shape but isn't reduced when shrinking, where the old one still holds
    // the result.
    const Bounds bounds = s.bounds.Grown(std::max(by, 0.0f));
    return {[d = std::move(s.distance), by](Vec2 p) { return d(p) - by; }, bounds};
}

Shape Rotated(Shape s, Vec2 pivot, float deg) {
    const Bounds b = s.bounds;
    // All four corners are turned because the new box depends on each: a 2 by 2 square turned by
    // 45 degrees needs a box about 2.83 wide.
    const std::vector<Vec2> corners = {Turn(b.min, pivot, deg), Turn({b.max.x, b.min.y}, pivot, deg),
                                       Turn(b.max, pivot, deg), Turn({b.min.x, b.max.y}, pivot, deg)};
    const float c = std::cos(deg * kDegToRad);
    const float n = std::sin(deg * kDegToRad);
    return {[d = std::move(s.distance), pivot, c, n](Vec2 p) {
                const Vec2 q = p - pivot;  // turned back by -deg
                // The point is turned back instead of the shape, so the original distance function
                // works unchanged, and distances survive because a rotation keeps lengths.
                return d(pivot + Vec2(q.x * c + q.y * n, -q.x * n + q.y * c));
            },
            BoundsOf(corners)};
}

}  // namespace icons
