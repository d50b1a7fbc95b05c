#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_data.h"

namespace engine {

class DirectionalLight;
class ParticleSystem;
class Scene;

// One mesh to draw this frame, with its world matrix.
struct MeshDraw {
    MeshPtr mesh;
    MaterialPtr material;
    Mat4 model{1.0f};
    bool cast_shadows = true;
};

// What the 3D passes draw, gathered in one walk over the live objects.
struct SceneContents {
    std::vector<MeshDraw> opaque;
    std::vector<MeshDraw> transparent;
    std::vector<const ParticleSystem*> particles;  // with particles out
    const DirectionalLight* light = nullptr;
    Vec3 light_direction{0.35f, -0.85f, 0.4f};  // the way the light travels (unit)
};

// Enabled mesh renderers with a mesh, particle systems with particles and the first
// enabled light, on active objects. A renderer without a material gets `plain`.
SceneContents CollectScene(const Scene& scene, const MaterialPtr& plain);

}  // namespace engine
