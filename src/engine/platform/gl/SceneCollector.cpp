/*
 * Walks the object tree from the scene's roots and sorts what it meets into draw lists,
 * multiplying transforms on the way down so that each mesh leaves with its world matrix. Particle
 * systems and the light are kept as raw pointers, so the result must not outlive those components.
 */
#include "engine/platform/gl/SceneCollector.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

namespace {

void Visit(const GameObject& object, const Mat4& parent, const MaterialPtr& plain, SceneContents& out) {
    // Returning here also skips the children.
    if (!object.activeInHierarchy() || object.destroyRequested()) return;
    const Mat4 world = parent * object.transform().LocalMatrix();
    for (const auto& component : object.components()) {
        Component* c = component.get();
        if (!c->enabled()) continue;
        if (auto* renderer = dynamic_cast<MeshRenderer*>(c)) {
            if (!renderer->mesh || renderer->mesh->vertices.empty()) continue;
            // `plain` must not be null, since the material is dereferenced to choose the list.
            MeshDraw draw{renderer->mesh, renderer->material ? renderer->material : plain, world,
                          renderer->castShadows};
            (draw.material->transparent ? out.transparent : out.opaque).push_back(std::move(draw));
        } else if (auto* particles = dynamic_cast<ParticleSystem*>(c)) {
            if (!particles->particles().empty()) out.particles.push_back(particles);
        } else if (auto* light = dynamic_cast<DirectionalLight*>(c)) {
            // The first light in depth-first order wins.
            if (!out.light) {
                out.light = light;
                // With w = 0 the object's position has no effect; a scale near zero leaves the
                // default direction.
                const Vec3 forward = Vec3(world * Vec4(kForward, 0.0f));
                if (glm::length(forward) > 1e-6f) out.light_direction = glm::normalize(forward);
            }
        }
    }
    for (const auto& child : object.children())
        Visit(*child, world, plain, out);
}

}  // namespace

SceneContents CollectScene(const Scene& scene, const MaterialPtr& plain) {
    SceneContents out;
    // The default's squared length is 1.005, so it needs normalizing too.
    out.light_direction = glm::normalize(out.light_direction);
    for (const auto& root : scene.roots())
        Visit(*root, Mat4(1.0f), plain, out);
    return out;
}

}  // namespace engine
