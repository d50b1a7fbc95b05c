#pragma once

#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/PeakLimiter.h"

namespace engine {

// Sound through SDL2_mixer: each voice plays on a mixer channel from a pool, with
// its gain as the channel volume and its pan as left and right levels. Clips are
// converted once to the device's format and kept while in use (least recently used
// ones go past a memory budget). Voices are mixed at half level and the finished mix is
// brought back up by a peak limiter, so several loud sounds at once never clip.
class SdlAudioDevice : public AudioDevice {
  public:
    static constexpr int kChannels = 32;
    static constexpr size_t kCacheBytes = 96u << 20;
    static constexpr float kMixHeadroom = 0.5f;
    static constexpr float kLimiterCeiling = 0.95f;

    // Opens the default output; none (and `error`) when there is no sound device.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    VoiceId StartVoice(const AudioClipPtr& clip, bool loop, const VoiceMix& mix) override;
    void StopVoice(VoiceId voice) override;
    void SetVoiceMix(VoiceId voice, const VoiceMix& mix) override;
    bool VoicePlaying(VoiceId voice) const override;
    float VoiceTime(VoiceId voice) const override;
    void SetPaused(bool paused) override;
    void Advance(float unscaled_seconds) override;

    int sampleRate() const { return rate_; }
    int outputChannels() const { return channels_; }

  private:
    struct Chunk {
        AudioClipPtr clip;  // keeps the key alive
        std::vector<uint8_t> bytes;
        Mix_Chunk chunk{};
        double length = 0.0;
        uint64_t last_used = 0;
        int playing = 0;
    };
    struct Voice {
        int channel = -1;
        Chunk* chunk = nullptr;
        bool loop = false;
        double started = 0.0;  // on the device clock
    };
    SdlAudioDevice(int rate, uint16_t format, int channels);
    Chunk* ChunkFor(const AudioClipPtr& clip);
    void Evict();
    void Release(VoiceId id);
    const Voice* Live(VoiceId id) const;
    // Seconds of sound played so far: the wall clock without the paused spans.
    double Clock() const;
    void ApplyMix(int channel, const VoiceMix& mix);
    // Runs on the mixer's thread, on the finished mix; only the limiter is touched there.
    static void PostMix(void* self, Uint8* stream, int len);

    int rate_;
    uint16_t format_;
    int channels_;
    std::unordered_map<const AudioClip*, std::unique_ptr<Chunk>> chunks_;
    size_t cached_bytes_ = 0;
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<VoiceId> channel_owner_;
    VoiceId next_id_ = 1;
    uint64_t uses_ = 0;
    bool paused_ = false;
    // Only with 16-bit output; otherwise voices play at their own level.
    std::unique_ptr<PeakLimiter> limiter_;
    double paused_since_ = 0.0;
    double paused_total_ = 0.0;
};

}  // namespace engine
