#pragma once

#include <array>
#include <vector>

#include "audio/SOUNDNAME.h"
#include "engine/core/component.h"
#include "engine/resources/assets.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

// Plays short sound effects on a pool of channels (one audio source per child
// object), in rotation.
class ObjSoundPlayer : public engine::Component {
  public:
    static inline engine::Ref<ObjSoundPlayer> current;

    void Awake() override;
    void RefreshVolume();
    void SetVolume(float val);
    engine::AudioClipPtr Getclip(SOUNDNAME type);
    void SoundPlay(SOUNDNAME type);
    void SoundPlay(SOUNDNAME type, engine::GameObject* position);
    void SoundPlay(int type);
};
