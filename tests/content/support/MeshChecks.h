#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_data.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace content_tests {

// What is wrong with a mesh, or "" when nothing is: indices out of range or not whole
// triangles, normals that are not unit length, triangles without area or facing away
// from their vertex normals.
std::string MeshFault(const engine::Mesh& mesh);

// Every mesh renderer at or below `root`, inactive objects included.
std::vector<const engine::MeshRenderer*> RenderersUnder(const engine::GameObject& root);

// The first object named `name` at or below `root`, depth first.
const engine::GameObject* FindUnder(const engine::GameObject& root, std::string_view name);

struct Bounds {
    engine::Vec3 min{1e30f};
    engine::Vec3 max{-1e30f};
    bool empty() const { return min.x > max.x; }
};

// The world box round the vertices of every mesh at or below `root`.
Bounds WorldBounds(const engine::GameObject& root);

// The angle in degrees between two turns.
float AngleBetween(const engine::Quat& a, const engine::Quat& b);

}  // namespace content_tests
