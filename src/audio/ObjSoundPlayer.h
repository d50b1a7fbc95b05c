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
    static constexpr int kClipCount = 45;  // SOUNDNAME values 0 .. 44

    static inline engine::Ref<ObjSoundPlayer> current;

    float EVolume = 1.0f;
    std::array<engine::AudioClipPtr, kClipCount> audioArray;
    std::vector<engine::Ref<engine::AudioSource>> GamePlaySound;
    int PlayIndex = 0;
    engine::AudioClipPtr tmpobj;

    void Awake() override;
    void RefreshVolume();
    void SetVolume(float val);
    engine::AudioClipPtr Getclip(SOUNDNAME type);
    void SoundPlay(SOUNDNAME type);
    void SoundPlay(SOUNDNAME type, engine::GameObject* position);
    void SoundPlay(int type);

  private:
    // Steps 2 to 4 of a play on the next channel; `position` null for a flat sound.
    void PlayOnNextChannel(const engine::AudioClipPtr& clip, engine::GameObject* position);
    // Whether the sound already started this frame; marks it started otherwise.
    bool StartedThisFrame(SOUNDNAME type);

    // Frame of each sound's last start: the same sound struck on several targets in one
    // frame would only add up to one louder copy and take several channels.
    std::array<int64_t, kClipCount> started_frame_{};
};
