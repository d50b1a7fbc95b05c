#pragma once

#include "engine/core/component.h"

namespace engine {
class Text;
}

// A frame-rate read-out, smoothed over about ten frames.
class FPSDisplay : public engine::Component {
  public:
    float deltaTime = 0.0f;
    engine::Ref<engine::Text> fpsText;

    void Update() override;
};
