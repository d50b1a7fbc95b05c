#pragma once

#include "engine/core/component.h"

namespace engine {
class AudioSource;
}

// Plays the background music of a scene on the audio source of its own object.
class BGMPlayer : public engine::Component {
  public:
    static inline engine::Ref<BGMPlayer> current;

    // The lobby's player starts no music itself.
    bool IsLobby = false;

    void Awake() override;
    void RefreshVolume();
    void PlayBGM();
    void StopBGM();
    void SetVolume(float val);

    // The music's audio source (on this object).
    engine::AudioSource* source() const;

  private:
    engine::Ref<engine::AudioSource> source_;
};
