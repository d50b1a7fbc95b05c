#pragma once

#include <optional>
#include <unordered_map>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Plays nothing but keeps every state a caller can read: a voice runs on the real
// frame time given to Advance (not while paused), ends after its clip's length unless
// it loops, and remembers the mix it was given.
class HeadlessAudioDevice : public AudioDevice {
  public:
    VoiceId StartVoice(const AudioClipPtr& clip, bool loop, const VoiceMix& mix) override;
    void StopVoice(VoiceId voice) override;
    void SetVoiceMix(VoiceId voice, const VoiceMix& mix) override;
    bool VoicePlaying(VoiceId voice) const override;
    float VoiceTime(VoiceId voice) const override;
    void SetPaused(bool paused) override { paused_ = paused; }
    bool Audible() const override { return false; }
    void Advance(float unscaled_seconds) override;

    bool paused() const { return paused_; }
    size_t voiceCount() const { return voices_.size(); }
    // The last mix given to a playing voice.
    std::optional<VoiceMix> Mix(VoiceId voice) const;

  private:
    struct Voice {
        AudioClipPtr clip;
        double length = 0.0;
        double time = 0.0;
        bool loop = false;
        VoiceMix mix;
    };
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_id_ = 1;
    bool paused_ = false;
};

}  // namespace engine
