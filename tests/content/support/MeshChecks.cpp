/*
 * Checks and measures meshes and object trees for the content tests. The tree helpers walk depth
 * first from a given root, and the world box is built from the renderers that walk collects.
 */
#include "support/MeshChecks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/MeshRenderer.h"

namespace content_tests {

// The order of the checks matters: whole triangles make the i + 1 and i + 2 reads valid, and the
// range check comes before any vertex is looked up. Only the first fault is reported, and a mesh
// with no vertices and no indices passes.
std::string MeshFault(const engine::Mesh& mesh) {
    const auto count = mesh.vertices.size();
    if (mesh.indices.size() % 3 != 0) return mesh.name + ": indices are not whole triangles";
    for (const auto& v : mesh.vertices)
        if (std::abs(glm::length(v.normal) - 1.0f) > 1e-3f)
            return mesh.name + ": a normal is not unit length";
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a >= count || b >= count || c >= count) return mesh.name + ": an index is out of range";
        const auto& pa = mesh.vertices[a];
        const auto& pb = mesh.vertices[b];
        const auto& pc = mesh.vertices[c];
        // The winding sets this direction: corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1), which
        // agrees with +z normals; swapping the last two corners gives (0,0,-1) and fails. Its
        // length is twice the triangle's area.
        const engine::Vec3 face = glm::cross(pb.position - pa.position, pc.position - pa.position);
        if (glm::length(face) < 1e-7f) return mesh.name + ": a triangle has no area";
        if (glm::dot(face, pa.normal + pb.normal + pc.normal) <= 0.0f)
            return mesh.name + ": triangle " + std::to_string(i / 3) + " faces away from its normals";
    }
    return "";
}

namespace {
void Collect(const engine::GameObject& o, std::vector<const engine::MeshRenderer*>& out) {
    for (auto* r : o.GetComponents<engine::MeshRenderer>())
        out.push_back(r);
    for (const auto& child : o.children())
        Collect(*child, out);
}
}  // namespace

std::vector<const engine::MeshRenderer*> RenderersUnder(const engine::GameObject& root) {
    std::vector<const engine::MeshRenderer*> out;
    Collect(root, out);
    return out;
}

const engine::GameObject* FindUnder(const engine::GameObject& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (const auto& child : root.children())
        if (const engine::GameObject* found = FindUnder(*child, name)) return found;
    return nullptr;
}

Bounds WorldBounds(const engine::GameObject& root) {
    // Starts inside out, so the first vertex sets both corners; with no vertices at all it stays
    // that way and empty() is true.
    Bounds b;
    for (const engine::MeshRenderer* r : RenderersUnder(root)) {
        if (!r->mesh) continue;
        const engine::Mat4 world = r->gameObject().transform().LocalToWorldMatrix();
        for (const auto& v : r->mesh->vertices) {
            const engine::Vec3 p(world * engine::Vec4(v.position, 1.0f));
            b.min = glm::min(b.min, p);
            b.max = glm::max(b.max, p);
        }
    }
    return b;
}

float AngleBetween(const engine::Quat& a, const engine::Quat& b) {
    // A quaternion and its negative are the same turn, hence the abs; the min keeps rounding from
    // pushing acos out of its domain. The dot is the cosine of half the angle: for a quarter turn
    // 0.707 gives 45 degrees, doubled to 90.
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

}  // namespace content_tests
