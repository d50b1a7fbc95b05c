#pragma once

#include "engine/core/component.h"

namespace engine {
class Toggle;
}

// The switch that pauses all sound of the program, and its stored state.
class SoundOnOff : public engine::Component {
  public:
    engine::Ref<engine::Toggle> soundtoggle;  // may be absent

    void Start() override;
    void SetOnoffSound(bool select);
};
