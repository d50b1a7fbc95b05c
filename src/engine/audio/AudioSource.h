#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/resources/assets.h"

namespace engine {

class AudioSystem;

// Plays a clip from its object's world position. Spatial blend 0 is flat sound, 1 is
// fully positional (pan and fall-off relative to the main camera).
//
// Playing needs the component enabled on an active object; hiding the object or
// disabling the component stops the sound. With playOnAwake the clip starts each time
// the source is enabled.
class AudioSource : public Component {
  public:
    ~AudioSource() override;
    void OnEnable() override;
    void OnDisable() override;

    const AudioClipPtr& clip() const { return clip_; }
    // A different clip stops what is playing.
    void SetClip(AudioClipPtr clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    float spatialBlend() const { return spatial_blend_; }
    void SetSpatialBlend(float blend);  // clamped to 0..1
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }  // read by the next Play
    bool playOnAwake() const { return play_on_awake_; }
    void SetPlayOnAwake(bool play) { play_on_awake_ = play; }
    float minDistance() const { return min_distance_; }
    float maxDistance() const { return max_distance_; }
    void SetDistances(float min_distance, float max_distance);

    // Starts the clip from its beginning, cutting off what this source was playing.
    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip; 0 when not playing.
    float time() const;
    Vec3 position() const;
    VoiceId voice() const { return voice_; }

  private:
    friend class AudioSystem;
    AudioSystem& System();
    void PushMix();
    void Detach();  // the system goes or changes its device

    AudioClipPtr clip_;
    float volume_ = 1.0f;
    float spatial_blend_ = 0.0f;
    bool loop_ = false;
    bool play_on_awake_ = false;
    float min_distance_ = 1.0f;
    float max_distance_ = 500.0f;
    VoiceId voice_ = 0;
    AudioSystem* system_ = nullptr;  // set while joined
};

}  // namespace engine
