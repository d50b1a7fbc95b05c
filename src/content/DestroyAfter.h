#pragma once

#include "engine/core/component.h"

// Removes its object a fixed time after it first runs: strike and landing effects
// carry it, since the skill code never removes what it creates.
class DestroyAfter : public engine::Component {
  public:
    explicit DestroyAfter(float seconds = 1.0f) : seconds_(seconds) {}
    void Start() override;

  private:
    float seconds_;
};
