#pragma once

#include "engine/core/component.h"

// Plays the background music of a scene.
class BGMPlayer : public engine::Component {
  public:
    static inline engine::Ref<BGMPlayer> current;

    bool IsLobby = false;

    void Awake() override;
    void RefreshVolume();
    void PlayBGM();
    void StopBGM();
    void SetVolume(float val);
};
