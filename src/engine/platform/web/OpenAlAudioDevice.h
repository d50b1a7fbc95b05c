#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Sound through the browser's Web Audio, by emscripten's OpenAL: each voice plays on a
// source from a pool, its gain as the source's gain and its pan as a place left or right
// of the listener. A clip becomes a buffer once and is kept while in use (least recently
// used ones go past a memory budget). The page's audio starts with the player's first
// tap or click, as browsers require.
class OpenAlAudioDevice : public AudioDevice {
  public:
    static constexpr int kSources = 32;
    static constexpr size_t kCacheBytes = 96u << 20;

    // Opens the default output; none (and `error`) when the browser gives no audio.
    static std::unique_ptr<OpenAlAudioDevice> Open(std::string& error);
    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    VoiceId StartVoice(const AudioClipPtr& clip, bool loop, const VoiceMix& mix) override;
    void StopVoice(VoiceId voice) override;
    void SetVoiceMix(VoiceId voice, const VoiceMix& mix) override;
    bool VoicePlaying(VoiceId voice) const override;
    float VoiceTime(VoiceId voice) const override;
    void SetPaused(bool paused) override;
    void Advance(float unscaled_seconds) override;

  private:
    struct Buffer {
        AudioClipPtr clip;  // keeps the key alive
        unsigned int name = 0;
        size_t bytes = 0;
        uint64_t last_used = 0;
        int playing = 0;
    };
    struct Voice {
        int source = -1;  // index into sources_
        Buffer* buffer = nullptr;
        bool waiting = false;  // started while paused: plays on resume
    };
    struct Handles;
    OpenAlAudioDevice();
    Buffer* BufferFor(const AudioClipPtr& clip);
    void Evict();
    void Release(VoiceId id);
    bool Ended(const Voice& voice) const;
    void ApplyMix(unsigned int source, const VoiceMix& mix);

    std::unique_ptr<Handles> handles_;  // the device and its context, closed last
    std::vector<unsigned int> sources_;
    std::vector<VoiceId> source_owner_;
    std::unordered_map<const AudioClip*, std::unique_ptr<Buffer>> buffers_;
    size_t cached_bytes_ = 0;
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_id_ = 1;
    uint64_t uses_ = 0;
    bool paused_ = false;
};

}  // namespace engine
