/*
 * Plays clips on SDL_mixer channels and maps each VoiceId to the channel it started on. StartVoice
 * takes a converted chunk from the cache, lets the mixer pick a channel and records the pairing in
 * voices_ and channel_owner_. The mixer ends sounds without telling this class, so the other voice
 * calls first ask Live whether the pairing still holds. A chunk's playing count keeps it out of
 * eviction until Release gives the count back; Advance does that for sounds that ended by
 * themselves.
 */
#include "engine/platform/sdl/SdlAudioDevice.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
double WallSeconds() {
    return static_cast<double>(SDL_GetTicks64()) / 1000.0;
}
}  // namespace

// On failure the audio subsystem is closed again, since no object exists yet whose destructor
// could do it.
std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("no sound: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0;
    uint16_t format = 0;
    int channels = 0;
    // The opened device may differ from the request, so clips are converted to the format read
    // back here.
    Mix_QuerySpec(&rate, &format, &channels);
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(rate, format, channels));
}

SdlAudioDevice::SdlAudioDevice(int rate, uint16_t format, int channels)
    : rate_(rate), format_(format), channels_(channels), channel_owner_(kChannels, 0) {
    // The limiter works on 16-bit samples. It is built before the callback is registered, because
    // the mixer's thread may call PostMix at once.
    if (format_ == AUDIO_S16SYS && channels_ > 0) {
        limiter_ = std::make_unique<PeakLimiter>(1.0f / kMixHeadroom, kLimiterCeiling, rate_);
        Mix_SetPostMix(&SdlAudioDevice::PostMix, this);
    }
}

SdlAudioDevice::~SdlAudioDevice() {
    // The callback goes first, as it holds this object. Channels are halted before the chunks are
    // freed, because the mixer reads their bytes directly.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    voices_.clear();
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Paused at 10 s and resumed at 14 s, the clock stays at 10 during the pause and reads 11 when the
// wall clock says 15.
double SdlAudioDevice::Clock() const {
    const double now = paused_ ? paused_since_ : WallSeconds();
    return now - paused_total_;
}

// Returns the cached conversion of a clip, or converts it now. Null means an unusable clip or a
// failed conversion, and nothing is cached then.
SdlAudioDevice::Chunk* SdlAudioDevice::ChunkFor(const AudioClipPtr& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) {
        it->second->last_used = ++uses_;
        return it->second.get();
    }
    if (clip->samples.empty() || clip->channels <= 0 || clip->sample_rate <= 0) return nullptr;
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip->channels), clip->sample_rate, format_,
                           static_cast<Uint8>(channels_), rate_);
    if (!stream) return nullptr;
    std::unique_ptr<SDL_AudioStream, void (*)(SDL_AudioStream*)> hold(stream, SDL_FreeAudioStream);
    const auto in_bytes = static_cast<int>(clip->samples.size() * sizeof(int16_t));
    // The flush makes the converter hand over the tail it holds back while waiting for more input;
    // without it the end of the sound would be missing.
    if (SDL_AudioStreamPut(stream, clip->samples.data(), in_bytes) != 0 || SDL_AudioStreamFlush(stream) != 0)
        return nullptr;
    auto chunk = std::make_unique<Chunk>();
    chunk->clip = clip;
    chunk->bytes.resize(static_cast<size_t>(std::max(SDL_AudioStreamAvailable(stream), 0)));
    const int got = SDL_AudioStreamGet(stream, chunk->bytes.data(), static_cast<int>(chunk->bytes.size()));
    if (got <= 0) return nullptr;
    chunk->bytes.resize(static_cast<size_t>(got));
    // The vector owns the bytes, so the mixer chunk is marked as not owning them. The vector must
    // not grow from here on, or abuf would dangle.
    chunk->chunk.allocated = 0;
    chunk->chunk.abuf = chunk->bytes.data();
    chunk->chunk.alen = static_cast<Uint32>(chunk->bytes.size());
    chunk->chunk.volume = MIX_MAX_VOLUME;
    chunk->length = clip->length();
    chunk->last_used = ++uses_;
    cached_bytes_ += chunk->bytes.size();
    Chunk* made = chunk.get();
    chunks_.emplace(clip.get(), std::move(chunk));
    Evict();
    return made;
}

// Drops the chunk with the smallest last_used among those no voice counts, one per round, until
// the cache fits its budget.
void SdlAudioDevice::Evict() {
    while (cached_bytes_ > kCacheBytes) {
        auto oldest = chunks_.end();
        for (auto it = chunks_.begin(); it != chunks_.end(); ++it)
            if (it->second->playing == 0 &&
                (oldest == chunks_.end() || it->second->last_used < oldest->second->last_used))
                oldest = it;
        if (oldest == chunks_.end()) return;  // everything left is playing
        cached_bytes_ -= oldest->second->bytes.size();
        chunks_.erase(oldest);
    }
}

void SdlAudioDevice::PostMix(void* self, Uint8* stream, int len) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // len is in bytes: 4096 bytes of 16-bit stereo are 1024 frames.
    const auto frame_bytes = static_cast<size_t>(device->channels_) * sizeof(int16_t);
    device->limiter_->Process(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(len) / frame_bytes,
                              device->channels_);
}

void SdlAudioDevice::ApplyMix(int channel, const VoiceMix& mix) {
    const float headroom = limiter_ ? kMixHeadroom : 1.0f;
    // With the limiter, gain 1 gives volume 64 of 128; the limiter's factor of 2 restores the
    // level after mixing.
    Mix_Volume(channel,
               static_cast<int>(std::lround(std::clamp(mix.gain, 0.0f, 1.0f) * headroom * MIX_MAX_VOLUME)));
    const float pan = std::clamp(mix.pan, -1.0f, 1.0f);
    const auto level = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    // Panning only lowers the far side: pan 0 gives 255 and 255, pan 0.5 gives 128 left and 255
    // right.
    Mix_SetPanning(channel, level(1.0f - pan), level(1.0f + pan));
}

VoiceId SdlAudioDevice::StartVoice(const AudioClipPtr& clip, bool loop, const VoiceMix& mix) {
    if (!clip) return 0;
    Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    const int channel = Mix_PlayChannel(-1, &chunk->chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channel_owner_.size())) return 0;
    // The channel's last voice, if it was still counted, has ended.
    if (VoiceId previous = channel_owner_[static_cast<size_t>(channel)]) Release(previous);
    // A voice started during a pause waits silently, and its start time is taken from the stopped
    // clock.
    if (paused_) Mix_Pause(channel);
    ApplyMix(channel, mix);
    const VoiceId id = next_id_++;
    voices_[id] = Voice{channel, chunk, loop, Clock()};
    channel_owner_[static_cast<size_t>(channel)] = id;
    ++chunk->playing;
    return id;
}

// A voice is live while it still owns its channel and the channel still holds its chunk. Paused
// channels count as playing, so a pause ends no voice.
const SdlAudioDevice::Voice* SdlAudioDevice::Live(VoiceId id) const {
    auto it = voices_.find(id);
    if (it == voices_.end()) return nullptr;
    const Voice& v = it->second;
    if (channel_owner_[static_cast<size_t>(v.channel)] != id) return nullptr;
    if (Mix_Playing(v.channel) == 0 || Mix_GetChunk(v.channel) != &v.chunk->chunk) return nullptr;
    return &v;
}

void SdlAudioDevice::Release(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    const int channel = it->second.channel;
    // The channel may already belong to a newer voice, whose ownership must stay.
    if (channel_owner_[static_cast<size_t>(channel)] == id) channel_owner_[static_cast<size_t>(channel)] = 0;
    --it->second.chunk->playing;
    voices_.erase(it);
}

void SdlAudioDevice::StopVoice(VoiceId voice) {
    // Only a live voice is halted; a stale id would otherwise cut off whichever sound now uses the
    // channel.
    if (const Voice* v = Live(voice)) Mix_HaltChannel(v->channel);
    Release(voice);
}

void SdlAudioDevice::SetVoiceMix(VoiceId voice, const VoiceMix& mix) {
    if (const Voice* v = Live(voice)) ApplyMix(v->channel, mix);
}

bool SdlAudioDevice::VoicePlaying(VoiceId voice) const {
    return Live(voice) != nullptr;
}

float SdlAudioDevice::VoiceTime(VoiceId voice) const {
    const Voice* v = Live(voice);
    if (!v || v->chunk->length <= 0.0) return 0.0f;
    double t = Clock() - v->started;
    // A looping 2 s clip started 5 s ago is at 1 s.
    if (v->loop) t = std::fmod(t, v->chunk->length);
    return static_cast<float>(std::clamp(t, 0.0, v->chunk->length));
}

void SdlAudioDevice::SetPaused(bool paused) {
    // A repeated pause must not move paused_since_, or the time already spent paused would count
    // as played.
    if (paused == paused_) return;
    if (paused) {
        paused_since_ = WallSeconds();
        Mix_Pause(-1);
    } else {
        paused_total_ += WallSeconds() - paused_since_;
        Mix_Resume(-1);
    }
    paused_ = paused;
}

void SdlAudioDevice::Advance(float /*unscaled_seconds*/) {
    // Voices whose sound has ended free their clip for eviction.
    std::vector<VoiceId> ended;
    // Ids are gathered first because Release erases from the map being walked.
    for (const auto& [id, voice] : voices_)
        if (!Live(id)) ended.push_back(id);
    for (VoiceId id : ended)
        Release(id);
}

}  // namespace engine
