#pragma once

#include "engine/core/component.h"

// The full-screen effect of a scene (bloom and colour grading of the renderer), put on
// its camera. The effect is drawn while this component is enabled; a scene without one
// draws none, and the graphics options leave its switches alone.
class ScreenPostProcessing : public engine::Component {
  public:
    void OnEnable() override;
    void OnDisable() override;
};
