/*
 * Simulates playback with a table of voices that holds their timing and mix. Starting adds an
 * entry, Advance moves its clock, and stopping it or reaching the end of a clip that does not loop
 * erases it, so being in the table is what counts as playing.
 */
#include "engine/audio/HeadlessAudioDevice.h"

#include <cmath>

namespace engine {

VoiceId HeadlessAudioDevice::StartVoice(const AudioClipPtr& clip, bool loop, const VoiceMix& mix) {
    if (!clip) return 0;
    // Ids count up from 1 and are not reused, so a stale id finds nothing rather than a newer
    // voice.
    const VoiceId id = next_id_++;
    voices_[id] = Voice{clip, static_cast<double>(clip->length()), 0.0, loop, mix};
    return id;
}

void HeadlessAudioDevice::StopVoice(VoiceId voice) {
    voices_.erase(voice);
}

void HeadlessAudioDevice::SetVoiceMix(VoiceId voice, const VoiceMix& mix) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.mix = mix;
}

bool HeadlessAudioDevice::VoicePlaying(VoiceId voice) const {
    return voices_.contains(voice);
}

float HeadlessAudioDevice::VoiceTime(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : static_cast<float>(it->second.time);
}

std::optional<VoiceMix> HeadlessAudioDevice::Mix(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return std::nullopt;
    return it->second.mix;
}

void HeadlessAudioDevice::Advance(float unscaled_seconds) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // times.
    if (paused_ || !(unscaled_seconds > 0.0f)) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        v.time += unscaled_seconds;
        if (v.time >= v.length) {
            if (!v.loop) {
                // erase returns the next entry, so the increment below must be skipped.
                it = voices_.erase(it);
                continue;
            }
            // A looping empty clip never ends and stays at its start.
            v.time = v.length > 0.0 ? std::fmod(v.time, v.length) : 0.0;
        }
        ++it;
    }
}

}  // namespace engine
