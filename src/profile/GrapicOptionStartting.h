#pragma once

#include "engine/core/component.h"

// Applies the stored graphics settings to the engine's screen switches, without
// touching the resolution. The battle camera calls it when a battle scene starts.
class GrapicOptionStartting : public engine::Component {
  public:
    void OnStartOption();
};
