/*
 * Generates solids, flat bands, terrain and sky domes from a few numbers and gathers them in one
 * shared pair of vertex and index lists. Shape methods work out points and normals in local space;
 * Vertex moves them by the Place and returns their index, then Triangle drops slivers and picks
 * the winding from the normals. A shape must therefore supply correct normals but may list its
 * corners either way round. Append writes its indices directly and bypasses that step. Grid shapes
 * count indices from the list size at their start, so shapes can follow one another freely until
 * Build copies the lists.
 */
#include "content/models/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

namespace models {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A vector with `v` on axis `i` (0 to 2) and zero on the others, which lets BevelBox handle its
// three axes with one loop.
Vec3 Axis(int i, float v) {
    Vec3 p(0.0f);
    p[i] = v;
    return p;
}

}  // namespace

// A positive angle takes +Y toward +Z.
Quat TurnX(float deg) {
    return glm::angleAxis(glm::radians(deg), Vec3(1.0f, 0.0f, 0.0f));
}

// A positive angle takes +Z toward +X, the same sense in which the round shapes below step their
// angles.
Quat TurnY(float deg) {
    return glm::angleAxis(glm::radians(deg), Vec3(0.0f, 1.0f, 0.0f));
}

// A positive angle takes +X toward +Y.
Quat TurnZ(float deg) {
    return glm::angleAxis(glm::radians(deg), Vec3(0.0f, 0.0f, 1.0f));
}

// Takes the shortest arc, so the twist about `dir` itself is not something the caller can choose.
Quat TurnYTo(const Vec3& dir) {
    const float len = glm::length(dir);
    // A direction with almost no length cannot be normalized; it yields the identity turn.
    if (len < 1e-6f) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    const Vec3 d = dir / len;
    // Opposite to +Y the shortest arc has no single axis, so directions within about 0.8 degrees
    // of straight down use a fixed half turn about X.
    if (d.y < -0.9999f) return TurnX(180.0f);
    return glm::rotation(Vec3(0.0f, 1.0f, 0.0f), d);
}

Vec4 Rgb(float r, float g, float b, float a) {
    return {r, g, b, a};
}

// Clamps each channel by itself, so strong brightening can change the hue: (0.8, 0.4, 0.2) times
// 1.5 gives (1.0, 0.6, 0.3).
Vec4 Shade(const Vec4& c, float f) {
    return {std::clamp(c.r * f, 0.0f, 1.0f), std::clamp(c.g * f, 0.0f, 1.0f), std::clamp(c.b * f, 0.0f, 1.0f),
            c.a};
}

// Blends alpha as well, and does not clamp `t`.
Vec4 Mix(const Vec4& a, const Vec4& b, float t) {
    return a + (b - a) * t;
}

// Returns an index rather than a reference because push_back may move the list. Indices stay valid
// since nothing here removes vertices.
uint32_t MeshBuilder::Vertex(const Place& place, const Vec3& p, const Vec3& n, const Vec4& color,
                             const Vec2& uv) {
    engine::Mesh::Vertex v;
    v.position = place.at + place.turn * p;
    const Vec3 turned = place.turn * n;
    const float len = glm::length(turned);
    // Shapes may pass normals of any length, as they are scaled to one here. A zero normal would
    // divide by zero, so it becomes +Y.
    v.normal = len > 1e-8f ? turned / len : Vec3(0.0f, 1.0f, 0.0f);
    v.color = color;
    v.uv = uv;
    vertices_.push_back(v);
    return static_cast<uint32_t>(vertices_.size() - 1);
}

// Expects indices that Vertex has already returned, since it reads the placed positions and
// normals back from the list.
void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const Vec3& pa = vertices_[a].position;
    const Vec3& pb = vertices_[b].position;
    const Vec3& pc = vertices_[c].position;
    const Vec3 face = glm::cross(pb - pa, pc - pa);
    // The cross product is twice the area, so this drops triangles below about 5e-8 square units.
    // Shapes rely on it where a grid closes to a point, as at a sphere's poles; the vertices stay
    // in the list unused.
    if (glm::dot(face, face) < 1e-14f) return;  // no area: nothing to draw
    const Vec3 mean = vertices_[a].normal + vertices_[b].normal + vertices_[c].normal;
    // Swapping two corners reverses the facing. Only the sign of the dot product matters, so the
    // normals need not be averaged or exactly perpendicular to the face.
    if (glm::dot(face, mean) < 0.0f) std::swap(b, c);
    indices_.insert(indices_.end(), {a, b, c});
}

// Corners must go round the quad, because it is split along the diagonal from a to c. It adds four
// vertices of its own, so neighbouring faces share no normals and keep hard edges.
void MeshBuilder::FlatQuad(const Place& place, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                           const Vec4& color, const Vec3& outward) {
    const uint32_t ia = Vertex(place, a, outward, color, {0.0f, 1.0f});
    const uint32_t ib = Vertex(place, b, outward, color, {0.0f, 0.0f});
    const uint32_t ic = Vertex(place, c, outward, color, {1.0f, 0.0f});
    const uint32_t id = Vertex(place, d, outward, color, {1.0f, 1.0f});
    Triangle(ia, ib, ic);
    Triangle(ia, ic, id);
}

MeshBuilder& MeshBuilder::Box(const Vec3& size, const Vec4& color, const Place& place) {
    return BevelBox(size, 0.0f, color, color, place);
}

MeshBuilder& MeshBuilder::BevelBox(const Vec3& size, float bevel, const Vec4& color, const Vec4& top,
                                   const Place& place) {
    const Vec3 h = size * 0.5f;
    // A bevel above the smallest half size would turn the inset negative. For size (2, 1, 1) and
    // bevel 0.8, b becomes 0.5 and the inset (0.5, 0, 0); faces that shrink to nothing are then
    // dropped by Triangle.
    const float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}));
    const Vec3 in = h - Vec3(b);
    // The six faces, inset by the bevel.
    for (int i = 0; i < 3; ++i) {
        // j and k are the two axes that span the face across axis i.
        const int j = (i + 1) % 3;
        const int k = (i + 2) % 3;
        for (float s : {-1.0f, 1.0f}) {
            const Vec3 c = Axis(i, s * h[i]);
            const Vec3 u = Axis(j, in[j]);
            const Vec3 v = Axis(k, in[k]);
            // Only the flat +Y face takes `top`; the bevels around it keep `color`.
            const Vec4& col = (i == 1 && s > 0) ? top : color;
            FlatQuad(place, c - u - v, c - u + v, c + u + v, c + u - v, col, Axis(i, s));
        }
    }
    // Without a bevel the strips and corners have no area, and going on would only add unused
    // vertices.
    if (b <= 0.0f) return *this;
    // The twelve edge strips.
    for (int i = 0; i < 3; ++i) {
        // The strip runs along k, between the faces across i and j. Three axis pairs with four
        // sign pairs give the twelve edges.
        const int j = (i + 1) % 3;
        const int k = (i + 2) % 3;
        for (float si : {-1.0f, 1.0f})
            for (float sj : {-1.0f, 1.0f}) {
                // p1 lies on the edge of the face across i and p2 on that of the face across j.
                // Both are b short of the uncut edge, which makes the cut 45 degrees.
                const Vec3 p1 = Axis(i, si * h[i]) + Axis(j, sj * in[j]);
                const Vec3 p2 = Axis(i, si * in[i]) + Axis(j, sj * h[j]);
                const Vec3 dk = Axis(k, in[k]);
                const Vec3 n = glm::normalize(Axis(i, si) + Axis(j, sj));
                FlatQuad(place, p1 - dk, p1 + dk, p2 + dk, p2 - dk, color, n);
            }
    }
    // The eight corners.
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                const Vec3 s(sx, sy, sz);
                const Vec3 n = glm::normalize(s);
                // Each point is the matching corner of one inset face. A unit cube with bevel 0.1
                // has (0.5, 0.4, 0.4), (0.4, 0.5, 0.4) and (0.4, 0.4, 0.5) here.
                const uint32_t a = Vertex(place, s * Vec3(h.x, in.y, in.z), n, color);
                const uint32_t c = Vertex(place, s * Vec3(in.x, h.y, in.z), n, color);
                const uint32_t d = Vertex(place, s * Vec3(in.x, in.y, h.z), n, color);
                Triangle(a, c, d);
            }
    return *this;
}

MeshBuilder& MeshBuilder::Cylinder(float bottom, float top, float height, int sides, const Vec4& color,
                                   const Place& place, bool smooth) {
    // Fewer than three sides enclose nothing, and with two the directions d0 and d1 would cancel,
    // leaving `mid` without a length to normalize.
    sides = std::max(3, sides);
    // How far the side normal tips upward: a cone with bottom 1, top 0 and height 1 gets slope 1,
    // a normal 45 degrees above level.
    const float slope = height > 0.0f ? (bottom - top) / height : 0.0f;
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
        const Vec3 d0(std::sin(a0), 0.0f, std::cos(a0));
        const Vec3 d1(std::sin(a1), 0.0f, std::cos(a1));
        const Vec3 mid = glm::normalize(d0 + d1);
        // Smooth sides use the direction at each edge, so neighbours agree there and shade as one
        // surface; flat sides use the middle direction for all four vertices.
        const Vec3 n0 = smooth ? d0 + Vec3(0.0f, slope, 0.0f) : mid + Vec3(0.0f, slope, 0.0f);
        const Vec3 n1 = smooth ? d1 + Vec3(0.0f, slope, 0.0f) : mid + Vec3(0.0f, slope, 0.0f);
        const uint32_t b0 = Vertex(place, d0 * bottom, n0, color);
        const uint32_t b1 = Vertex(place, d1 * bottom, n1, color);
        const uint32_t t0 = Vertex(place, d0 * top + Vec3(0.0f, height, 0.0f), n0, color);
        const uint32_t t1 = Vertex(place, d1 * top + Vec3(0.0f, height, 0.0f), n1, color);
        // When one radius is 0, one of these two triangles has no area and is dropped, leaving a
        // single triangle per side.
        Triangle(b0, b1, t1);
        Triangle(b0, t1, t0);
    }
    for (int end = 0; end < 2; ++end) {
        const float r = end == 0 ? bottom : top;
        // A cone's tip needs no cap.
        if (r <= 0.0f) continue;
        const float y = end == 0 ? 0.0f : height;
        const Vec3 n(0.0f, end == 0 ? -1.0f : 1.0f, 0.0f);
        // Caps get their own vertices, because the side's vertices carry normals that point
        // outward.
        const uint32_t centre = Vertex(place, {0.0f, y, 0.0f}, n, color);
        for (int i = 0; i < sides; ++i) {
            const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
            const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
            const uint32_t p0 = Vertex(place, {std::sin(a0) * r, y, std::cos(a0) * r}, n, color);
            const uint32_t p1 = Vertex(place, {std::sin(a1) * r, y, std::cos(a1) * r}, n, color);
            Triangle(centre, p0, p1);
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::Sphere(const Vec3& radii, int sides, int rings, const Vec4& color,
                                 const Place& place) {
    // The least counts that still enclose a volume: three sides, and two rings so that there is an
    // equator between the poles.
    sides = std::max(3, sides);
    rings = std::max(2, rings);
    const auto base = static_cast<uint32_t>(vertices_.size());
    for (int r = 0; r <= rings; ++r) {
        const float lat = -0.5f * kPi + kPi * static_cast<float>(r) / static_cast<float>(rings);
        // The last column repeats the first at a full turn, so the index loop can use a + 1
        // without wrapping.
        for (int s = 0; s <= sides; ++s) {
            const float lon = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(sides);
            const Vec3 unit(std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon));
            // Dividing by the squared radii gives the ellipsoid's true normal; the plain direction
            // would be wrong once the radii differ. No radius may be 0.
            Vertex(place, unit * radii, unit / (radii * radii), color);
        }
    }
    const auto row = static_cast<uint32_t>(sides + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < sides; ++s) {
            // Lower left corner of a grid cell. With 8 sides a row has 9 vertices, so r = 1, s = 2
            // gives base + 11, and base + 20 lies directly above it.
            const uint32_t a = base + static_cast<uint32_t>(r) * row + static_cast<uint32_t>(s);
            Triangle(a, a + 1, a + row + 1);
            Triangle(a, a + row + 1, a + row);
        }
    return *this;
}

MeshBuilder& MeshBuilder::Capsule(float radius, float length, int sides, const Vec4& color,
                                  const Place& place) {
    sides = std::max(4, sides);
    const int hemi = std::max(2, sides / 4);
    // The caps take one radius each from the length. A length under two radii leaves no straight
    // part and yields a sphere two radii tall, longer than asked.
    const float straight = std::max(0.0f, length - 2.0f * radius);
    const auto base = static_cast<uint32_t>(vertices_.size());
    int ring_count = 0;
    for (int half = 0; half < 2; ++half)
        for (int i = 0; i <= hemi; ++i) {
            // Lower cap from its tip to the equator, then the upper cap from its equator.
            const float phi =
                half == 0 ? -0.5f * kPi + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(hemi)
                          : 0.5f * kPi * static_cast<float>(i) / static_cast<float>(hemi);
            // Radius 0.1 and length 1 put the equators at y = 0.1 and 0.9, with the tips at 0 and
            // 1.
            const float y = radius + radius * std::sin(phi) + (half == 1 ? straight : 0.0f);
            for (int s = 0; s <= sides; ++s) {
                const float lon = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(sides);
                const Vec3 n(std::cos(phi) * std::sin(lon), std::sin(phi), std::cos(phi) * std::cos(lon));
                Vertex(place, {n.x * radius, y, n.z * radius}, n, color);
            }
            ++ring_count;
        }
    const auto row = static_cast<uint32_t>(sides + 1);
    // The cells between the two equator rings form the straight wall; when that part is 0 long
    // they have no area and vanish.
    for (int r = 0; r + 1 < ring_count; ++r)
        for (int s = 0; s < sides; ++s) {
            const uint32_t a = base + static_cast<uint32_t>(r) * row + static_cast<uint32_t>(s);
            Triangle(a, a + 1, a + row + 1);
            Triangle(a, a + row + 1, a + row);
        }
    return *this;
}

MeshBuilder& MeshBuilder::Torus(float radius, float tube, int sides, int tube_sides, const Vec4& color,
                                const Place& place) {
    sides = std::max(3, sides);
    tube_sides = std::max(3, tube_sides);
    const auto base = static_cast<uint32_t>(vertices_.size());
    for (int i = 0; i <= sides; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        const Vec3 out(std::sin(a), 0.0f, std::cos(a));
        for (int j = 0; j <= tube_sides; ++j) {
            const float b = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(tube_sides);
            // Points from the tube's centre to its surface, so it serves both as the normal and,
            // times `tube`, as the offset.
            const Vec3 n = out * std::cos(b) + Vec3(0.0f, std::sin(b), 0.0f);
            Vertex(place, out * radius + n * tube, n, color);
        }
    }
    const auto row = static_cast<uint32_t>(tube_sides + 1);
    for (int i = 0; i < sides; ++i)
        for (int j = 0; j < tube_sides; ++j) {
            const uint32_t a = base + static_cast<uint32_t>(i) * row + static_cast<uint32_t>(j);
            Triangle(a, a + 1, a + row + 1);
            Triangle(a, a + row + 1, a + row);
        }
    return *this;
}

MeshBuilder& MeshBuilder::Annulus(float inner, float outer, int sides, const Vec4& inner_color,
                                  const Vec4& outer_color, const Place& place, bool two_sided) {
    sides = std::max(3, sides);
    // The underside needs its own vertices, as its normal is opposite; Triangle then reverses the
    // winding from that normal.
    for (int face = 0; face < (two_sided ? 2 : 1); ++face) {
        const Vec3 n(0.0f, face == 0 ? 1.0f : -1.0f, 0.0f);
        const auto base = static_cast<uint32_t>(vertices_.size());
        for (int i = 0; i <= sides; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
            const Vec3 d(std::sin(a), 0.0f, std::cos(a));
            Vertex(place, d * inner, n, inner_color);
            Vertex(place, d * outer, n, outer_color);
        }
        for (int i = 0; i < sides; ++i) {
            // Vertices come in pairs, inner then outer, so a + 2 and a + 3 are the next pair. With
            // `inner` 0 the second triangle below collapses and is dropped, leaving a fan.
            const uint32_t a = base + 2u * static_cast<uint32_t>(i);
            Triangle(a, a + 1, a + 3);
            Triangle(a, a + 3, a + 2);
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::ArcBand(float radius, float width, float from_deg, float to_deg, int steps,
                                  const Vec4& color, const Place& place) {
    steps = std::max(1, steps);
    for (int face = 0; face < 2; ++face) {
        const Vec3 n(0.0f, face == 0 ? 1.0f : -1.0f, 0.0f);
        const auto base = static_cast<uint32_t>(vertices_.size());
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            // The sweep may run either way: `from_deg` marks the tail even when it is the larger
            // angle.
            const float a = glm::radians(from_deg + (to_deg - from_deg) * t);
            const Vec3 d(std::sin(a), 0.0f, std::cos(a));
            // Thin and faint at the tail, full at the head of the sweep.
            const float w = width * (0.25f + 0.75f * t);
            Vec4 c = color;
            // The min keeps the sine from going negative past t = 0.87. The alpha factor starts at
            // 0, peaks near 0.78 about halfway and ends at 0.4.
            c.a *= std::sin(kPi * std::min(1.0f, t * 1.15f)) * 0.6f + 0.4f * t;
            // The band widens evenly to both sides of `radius`: a width of 0.4 starts 0.1 wide and
            // ends at 0.4.
            Vertex(place, d * (radius - 0.5f * w), n, c);
            Vertex(place, d * (radius + 0.5f * w), n, c);
        }
        for (int i = 0; i < steps; ++i) {
            const uint32_t a = base + 2u * static_cast<uint32_t>(i);
            Triangle(a, a + 1, a + 3);
            Triangle(a, a + 3, a + 2);
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec4& color,
                               const Place& place, bool two_sided) {
    const Vec3 cross = glm::cross(b - a, c - a);
    // The normal comes from a, b and c alone, so if those lie on one line nothing is added,
    // wherever d is.
    if (glm::dot(cross, cross) < 1e-14f) return *this;
    const Vec3 n = glm::normalize(cross);
    // For a one-sided quad the corner order decides which side shows: (0,0,0), (0,0,1), (1,0,1)
    // faces +Y.
    FlatQuad(place, a, b, c, d, color, n);
    if (two_sided) FlatQuad(place, a, d, c, b, color, -n);
    return *this;
}

MeshBuilder& MeshBuilder::Terrain(const Vec2& size, int cells, const std::function<float(Vec2)>& height,
                                  const std::function<Vec4(Vec2)>& color, const Place& place) {
    cells = std::max(1, cells);
    const auto base = static_cast<uint32_t>(vertices_.size());
    const Vec2 step = size / static_cast<float>(cells);
    // A quarter of the smaller cell keeps the slope samples close to their vertex. Neither size
    // may be 0, since the slopes divide by this.
    const float e = 0.25f * std::min(step.x, step.y);
    for (int iz = 0; iz <= cells; ++iz)
        for (int ix = 0; ix <= cells; ++ix) {
            const Vec2 p(-0.5f * size.x + step.x * static_cast<float>(ix),
                         -0.5f * size.y + step.y * static_cast<float>(iz));
            // Slope from samples on both sides, so `height` is called five times per vertex and
            // also just beyond the border: a patch 10 wide with 5 cells is sampled out to x = 5.5.
            const float dx = (height({p.x + e, p.y}) - height({p.x - e, p.y})) / (2.0f * e);
            const float dz = (height({p.x, p.y + e}) - height({p.x, p.y - e})) / (2.0f * e);
            // A surface rising by dx and dz has the normal (-dx, 1, -dz). Both callbacks receive
            // local points, before the place is applied.
            Vertex(place, {p.x, height(p), p.y}, {-dx, 1.0f, -dz}, color(p),
                   {static_cast<float>(ix) / static_cast<float>(cells),
                    static_cast<float>(iz) / static_cast<float>(cells)});
        }
    const auto row = static_cast<uint32_t>(cells + 1);
    for (int iz = 0; iz < cells; ++iz)
        for (int ix = 0; ix < cells; ++ix) {
            const uint32_t a = base + static_cast<uint32_t>(iz) * row + static_cast<uint32_t>(ix);
            Triangle(a, a + 1, a + row + 1);
            Triangle(a, a + row + 1, a + row);
        }
    return *this;
}

MeshBuilder& MeshBuilder::Dome(float radius, int sides, int rings, const std::function<Vec4(float)>& color,
                               const Place& place) {
    sides = std::max(3, sides);
    rings = std::max(1, rings);
    const auto base = static_cast<uint32_t>(vertices_.size());
    // One ring below the horizon, so the ground's far edge never shows a gap.
    for (int r = -1; r <= rings; ++r) {
        // The ring below the horizon reuses t = 0, so `color` never sees a negative elevation.
        const float t = static_cast<float>(std::max(r, 0)) / static_cast<float>(rings);
        // Radians: the extra ring sits about 0.12 of the radius below the place.
        const float elevation = r < 0 ? -0.12f : 0.5f * kPi * t;
        for (int s = 0; s <= sides; ++s) {
            const float lon = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(sides);
            const Vec3 unit(std::cos(elevation) * std::sin(lon), std::sin(elevation),
                            std::cos(elevation) * std::cos(lon));
            // The inward normal makes Triangle turn the faces toward a viewer inside.
            Vertex(place, unit * radius, -unit, color(t));
        }
    }
    const auto row = static_cast<uint32_t>(sides + 1);
    // One more band than `rings`, because of the extra ring: 4 rings give 6 rows of vertices and 5
    // bands.
    for (int r = 0; r < rings + 1; ++r)
        for (int s = 0; s < sides; ++s) {
            const uint32_t a = base + static_cast<uint32_t>(r) * row + static_cast<uint32_t>(s);
            Triangle(a, a + 1, a + row + 1);
            Triangle(a, a + row + 1, a + row);
        }
    return *this;
}

// Keeps the source's winding and even its empty triangles. Its indices must lie within its own
// vertices, as they are only shifted by `base`.
MeshBuilder& MeshBuilder::Append(const engine::Mesh& mesh, const Place& place) {
    const auto base = static_cast<uint32_t>(vertices_.size());
    for (const auto& v : mesh.vertices)
        Vertex(place, v.position, v.normal, v.color, v.uv);
    // Writing i + 2 on the left avoids the unsigned wrap of size() - 2 on an empty list, and
    // ignores a trailing incomplete triple.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        indices_.insert(indices_.end(),
                        {base + mesh.indices[i], base + mesh.indices[i + 1], base + mesh.indices[i + 2]});
    return *this;
}

// Copies the lists, so the builder keeps its shapes: it can grow further and build again without
// changing meshes already returned.
engine::MeshPtr MeshBuilder::Build(std::string name) const {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = std::move(name);
    mesh->vertices = vertices_;
    mesh->indices = indices_;
    return mesh;
}

}  // namespace models
