#pragma once

#include "engine/core/component.h"

namespace engine {
class AudioSource;
}

// Plays its object's own audio source when the object is shown, optionally at a
// random volume and then repeatedly. These sounds ignore the stored effects volume.
class EGA_EffectSound : public engine::Component {
  public:
    bool Repeating = true;
    float RepeatTime = 2.0f;
    float StartTime = 0.0f;
    bool RandomVolume = false;
    float minVolume = 0.4f;
    float maxVolume = 1.0f;
    engine::Ref<engine::AudioSource> soundComponent;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void RepeatSound();
};
