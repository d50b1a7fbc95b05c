#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// The sun of a scene: light travels along the object's forward axis. A renderer
// uses the first one enabled on an active object, or a soft default light from
// above when a scene has none.
class DirectionalLight : public Component {
  public:
    Vec3 color{1.0f, 0.96f, 0.9f};
    float intensity = 1.0f;
    Vec3 ambient{0.34f, 0.37f, 0.44f};  // light that reaches every surface
    float shadowStrength = 0.75f;       // 0: shadows invisible, 1: black
};

}  // namespace engine
