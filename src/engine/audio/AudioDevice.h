#pragma once

#include <cstdint>

#include "engine/resources/assets.h"

namespace engine {

// One sound being played by a device; 0 means none.
using VoiceId = uint64_t;

// How loud and where a voice sounds: gain 0..1, pan -1 (left) .. 1 (right).
struct VoiceMix {
    float gain = 1.0f;
    float pan = 0.0f;
};

// What plays the sound. Every call comes from the main thread.
//
// A voice plays its clip from the start, once or looping, until it ends or is stopped.
// While the device is paused no voice advances, voices started meanwhile included, and
// every voice still counts as playing.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    // Starts a voice; 0 when the device cannot play it (no clip, no free channel).
    virtual VoiceId StartVoice(const AudioClipPtr& clip, bool loop, const VoiceMix& mix) = 0;
    // Stopping an ended or unknown voice does nothing.
    virtual void StopVoice(VoiceId voice) = 0;
    virtual void SetVoiceMix(VoiceId voice, const VoiceMix& mix) = 0;
    virtual bool VoicePlaying(VoiceId voice) const = 0;
    // Seconds into the clip (within the current loop); 0 for a voice that is not playing.
    virtual float VoiceTime(VoiceId voice) const = 0;
    virtual void SetPaused(bool paused) = 0;
    // False for a device that plays nothing: what it is given only has to last.
    virtual bool Audible() const { return true; }
    // Real seconds since the last frame, once per frame. A device with a clock of its
    // own (a mixer thread) ignores it.
    virtual void Advance(float /*unscaled_seconds*/) {}
};

}  // namespace engine
