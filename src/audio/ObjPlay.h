#pragma once

#include "audio/SOUNDNAME.h"
#include "engine/core/component.h"

// Plays an effect through the effect player, at its own object's position, when the
// object is shown: once, or repeatedly while it stays shown.
class ObjPlay : public engine::Component {
  public:
    bool Repeating = false;
    float RepeatTime = 2.0f;
    float StartTime = 0.0f;
    SOUNDNAME soundtype = SOUNDNAME::NULL_;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void RepeatSound();
};
