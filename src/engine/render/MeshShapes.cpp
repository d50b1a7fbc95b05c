#include "engine/render/MeshShapes.h"

#include <array>
#include <memory>

namespace engine {

MeshPtr MakeBoxMesh(const Vec3& size, const Vec4& color, std::string name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::move(name);
    const Vec3 h = size * 0.5f;
    struct Face {
        Vec3 normal;
        Vec3 right;  // from the face's left edge to its right edge, seen from outside
        Vec3 up;
    };
    const std::array<Face, 6> faces = {{
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front (toward -Z)
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
    }};
    for (const Face& f : faces) {
        const auto base = static_cast<uint32_t>(mesh->vertices.size());
        const Vec3 centre = f.normal * h;
        const Vec3 r = f.right * h;
        const Vec3 u = f.up * h;
        // Lower left, upper left, upper right, lower right: clockwise seen from outside.
        const std::array<Vec3, 4> corners = {centre - r - u, centre - r + u, centre + r + u, centre + r - u};
        const std::array<Vec2, 4> uvs = {Vec2(0, 1), Vec2(0, 0), Vec2(1, 0), Vec2(1, 1)};
        for (size_t i = 0; i < 4; ++i)
            mesh->vertices.push_back({corners[i], f.normal, color, uvs[i]});
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            mesh->indices.push_back(base + i);
    }
    return mesh;
}

}  // namespace engine
