#pragma once

#include "engine/core/component.h"

// Keeps a world-space display turned the way the main camera looks, so it reads the
// same from any side however its hero turns.
class FaceMainCamera : public engine::Component {
  public:
    static constexpr bool kOnlyDraws = true;

    void LateUpdate() override;
};
