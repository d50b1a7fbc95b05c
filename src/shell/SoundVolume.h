#pragma once

#include "engine/core/component.h"

namespace engine {
class Slider;
}

// The music and effect volume sliders (0 to 1).
class SoundVolume : public engine::Component {
  public:
    engine::Ref<engine::Slider> BSlider;
    engine::Ref<engine::Slider> ESlider;

    // Each showing puts the sliders at the stored volumes.
    void OnEnable() override;
    void SetBVolume(float data);
    void SetEVolume(float data);
};
