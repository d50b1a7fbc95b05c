#pragma once

#include "engine/core/component.h"
#include "engine/render/render_data.h"

namespace engine {

// Draws a mesh with a material at its object's transform. Headless runs keep the
// state only; a window backend draws every enabled one on an active object.
class MeshRenderer : public Component {
  public:
    MeshPtr mesh;
    MaterialPtr material;
    bool castShadows = true;
};

}  // namespace engine
