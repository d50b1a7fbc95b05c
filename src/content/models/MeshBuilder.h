#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_data.h"

namespace models {

using engine::Quat;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Where a shape sits in the mesh being built: its local origin and turn.
struct Place {
    Vec3 at{0.0f};
    Quat turn{1.0f, 0.0f, 0.0f, 0.0f};
};

// Collects low-poly shapes with vertex colours into one mesh, so a model part is one
// draw. Every triangle is wound so that its front faces the way its vertex normals
// point (the engine's clockwise-front convention), whatever order a shape lists its
// corners in.
class MeshBuilder {
  public:
    // A box of `size`, flat faces.
    MeshBuilder& Box(const Vec3& size, const Vec4& color, const Place& place = {});
    // A box whose edges are cut at 45 degrees by `bevel`; `top` colours the upper face.
    MeshBuilder& BevelBox(const Vec3& size, float bevel, const Vec4& color, const Vec4& top,
                          const Place& place = {});
    // A frustum along local +Y from y = 0 to `height`, radius `bottom` to `top` (a cone when
    // one is 0), closed by caps; `smooth` rounds the side's shading.
    MeshBuilder& Cylinder(float bottom, float top, float height, int sides, const Vec4& color,
                          const Place& place = {}, bool smooth = true);
    // An ellipsoid with the given radii, centred on the place.
    MeshBuilder& Sphere(const Vec3& radii, int sides, int rings, const Vec4& color, const Place& place = {});
    // A rounded rod along local +Y from y = 0 to `length`, `radius` thick.
    MeshBuilder& Capsule(float radius, float length, int sides, const Vec4& color, const Place& place = {});
    // A ring in the local XZ plane: `radius` to the tube's centre, `tube` thick.
    MeshBuilder& Torus(float radius, float tube, int sides, int tube_sides, const Vec4& color,
                       const Place& place = {});
    // A flat ring (or a disc when `inner` is 0) in the local XZ plane, facing +Y, coloured
    // from `inner_color` to `outer_color`; both faces when `two_sided`.
    MeshBuilder& Annulus(float inner, float outer, int sides, const Vec4& inner_color,
                         const Vec4& outer_color, const Place& place = {}, bool two_sided = false);
    // A curved band in the local XZ plane: the arc of `radius` from `from_deg` to `to_deg`
    // (0 is +Z, growing toward +X), `width` wide, colour fading toward its ends; two-sided.
    MeshBuilder& ArcBand(float radius, float width, float from_deg, float to_deg, int steps,
                         const Vec4& color, const Place& place = {});
    // A flat quadrilateral a, b, c, d (in order round it) with one colour; both faces when
    // `two_sided`.
    MeshBuilder& Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec4& color,
                      const Place& place = {}, bool two_sided = false);
    // A terrain patch of `size` on XZ centred on the place, `cells` squares along each side,
    // heights and colours given per point, normals from the heights.
    MeshBuilder& Terrain(const Vec2& size, int cells, const std::function<float(Vec2)>& height,
                         const std::function<Vec4(Vec2)>& color, const Place& place = {});
    // The inside of a half sphere of `radius` around the place (a sky), coloured by the
    // elevation 0 (horizon) .. 1 (zenith); normals face inward.
    MeshBuilder& Dome(float radius, int sides, int rings, const std::function<Vec4(float)>& color,
                      const Place& place = {});
    // Another mesh's triangles, moved by the place.
    MeshBuilder& Append(const engine::Mesh& mesh, const Place& place = {});

    size_t vertexCount() const { return vertices_.size(); }
    size_t triangleCount() const { return indices_.size() / 3; }
    bool empty() const { return indices_.empty(); }

    engine::MeshPtr Build(std::string name) const;

  private:
    uint32_t Vertex(const Place& place, const Vec3& p, const Vec3& n, const Vec4& color, const Vec2& uv = {});
    // Adds a triangle, wound so that it faces the mean of its vertex normals.
    void Triangle(uint32_t a, uint32_t b, uint32_t c);
    void FlatQuad(const Place& place, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                  const Vec4& color, const Vec3& outward);

    std::vector<engine::Mesh::Vertex> vertices_;
    std::vector<uint32_t> indices_;
};

// Turn helpers in degrees, in the engine's axis convention.
Quat TurnX(float deg);
Quat TurnY(float deg);
Quat TurnZ(float deg);
// A turn that takes +Y to `dir`.
Quat TurnYTo(const Vec3& dir);

// Colour helpers.
Vec4 Rgb(float r, float g, float b, float a = 1.0f);
Vec4 Shade(const Vec4& c, float f);  // scales the colour, keeps alpha
Vec4 Mix(const Vec4& a, const Vec4& b, float t);

}  // namespace models
