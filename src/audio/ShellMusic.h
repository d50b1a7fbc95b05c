#pragma once

#include <string_view>

#include "engine/core/component.h"

namespace engine {
class AudioSource;
}

// The calm music of the start screen and the lobby, looping on the audio source of
// its own object from the moment the object is shown. It follows the stored music
// volume ("BVolume") at once, whoever changes it (the options' music slider goes
// through the scene's BGMPlayer, which stays silent in these scenes).
class ShellMusic : public engine::Component {
  public:
    static constexpr std::string_view kResource = "BGM/Lobby";

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    engine::AudioSource* source() const;

  private:
    float StoredVolume();

    engine::Ref<engine::AudioSource> source_;
    float applied_volume_ = -1.0f;
};
