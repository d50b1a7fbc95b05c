#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/resources/assets.h"

namespace engine {

// Triangles with positions, normals, colours and texture coordinates. Made by code
// (the game's art is generated) and shared by every renderer that shows it.
// A triangle's front is the side from which its corners run clockwise (the engine
// is left-handed); back faces are not drawn. Texture coordinates have v = 0 at the
// top row of the texture. Meshes are immutable once shared: a renderer uploads
// each one once (by `id` when it is not 0, else by the object itself).
struct Mesh {
    std::string name;
    struct Vertex {
        Vec3 position{0.0f};
        Vec3 normal{0.0f, 1.0f, 0.0f};
        Vec4 color{1.0f};
        Vec2 uv{0.0f};
    };
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    uint64_t id = 0;  // a renderer keys its GPU copy by this
};

// How a surface is shaded.
struct Material {
    std::string name;
    Vec4 color{1.0f};
    Vec3 emission{0.0f};
    TexturePtr texture;
    bool unlit = false;
    bool transparent = false;
};

using MeshPtr = std::shared_ptr<const Mesh>;
using MaterialPtr = std::shared_ptr<const Material>;

}  // namespace engine
