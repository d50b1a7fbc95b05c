/*
 * Plays voices on a fixed pool of OpenAL sources, with clips uploaded once to buffers that are
 * cached. StartVoice gets the clip's buffer, claims a source whose entry in source_owner_ is 0 and
 * records the voice. Release undoes this, from StopVoice or from Advance once the source has
 * stopped, so Advance has to be called regularly or ended voices keep their sources. The playing
 * count of a buffer ties the cache to the voices: Evict passes over buffers whose count is above
 * zero.
 */
#include "engine/platform/web/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

namespace engine {

struct OpenAlAudioDevice::Handles {
    // The context is made not current, then destroyed, then the device is closed, since OpenAL
    // does not close a device that still has a context. Either pointer is null when Open stopped
    // early.
    ~Handles() {
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

OpenAlAudioDevice::OpenAlAudioDevice() : handles_(std::make_unique<Handles>()) {}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open(std::string& error) {
    // Owned from the start, so each early return below runs the destructors, which close what was
    // opened so far.
    std::unique_ptr<OpenAlAudioDevice> d(new OpenAlAudioDevice());
    d->handles_->device = alcOpenDevice(nullptr);
    if (!d->handles_->device) {
        error = "no sound: the browser gives the page no audio output";
        return nullptr;
    }
    d->handles_->context = alcCreateContext(d->handles_->device, nullptr);
    if (!d->handles_->context || !alcMakeContextCurrent(d->handles_->context)) {
        error = "no sound: the browser's audio could not be started";
        return nullptr;
    }
    // Pan is a place beside the listener; nothing fades with distance.
    alDistanceModel(AL_NONE);
    d->sources_.assign(kSources, 0);
    alGenSources(kSources, d->sources_.data());
    if (alGetError() != AL_NO_ERROR) {
        // Emptied so that the destructor does not stop and delete names that were never generated.
        d->sources_.clear();
        error = "no sound: the browser's audio gave no sources";
        return nullptr;
    }
    d->source_owner_.assign(kSources, 0);
    // Positions relative to the listener let ApplyMix place a voice without knowing where the
    // listener is.
    for (ALuint source : d->sources_)
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    return d;
}

// The context still exists here, as handles_ is destroyed after this body. Sources let go of their
// buffers and are deleted first, because OpenAL refuses to delete a buffer that a source still
// holds.
OpenAlAudioDevice::~OpenAlAudioDevice() {
    if (!sources_.empty()) {
        alSourceStopv(static_cast<ALsizei>(sources_.size()), sources_.data());
        for (ALuint source : sources_)
            alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    }
    for (auto& [key, buffer] : buffers_)
        alDeleteBuffers(1, &buffer->name);
}

// Finds the clip's buffer or uploads its 16-bit samples on first use. Null means a missing or
// empty clip, a sample rate not above zero, a channel count other than one or two, or an upload
// that OpenAL reported as failed.
OpenAlAudioDevice::Buffer* OpenAlAudioDevice::BufferFor(const AudioClipPtr& clip) {
    if (!clip || clip->samples.empty() || clip->sample_rate <= 0 ||
        (clip->channels != 1 && clip->channels != 2))
        return nullptr;
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) return it->second.get();
    auto buffer = std::make_unique<Buffer>();
    buffer->clip = clip;
    alGenBuffers(1, &buffer->name);
    buffer->bytes = clip->samples.size() * sizeof(int16_t);
    alBufferData(buffer->name, clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 clip->samples.data(), static_cast<ALsizei>(buffer->bytes), clip->sample_rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer->name);
        return nullptr;
    }
    cached_bytes_ += buffer->bytes;
    Buffer* raw = buffer.get();
    buffers_.emplace(clip.get(), std::move(buffer));
    Evict();
    return raw;
}

// Deletes idle buffers, lowest last_used first, until the total fits kCacheBytes. If only playing
// buffers are left it gives up, and the cache stays over its budget for the time being.
void OpenAlAudioDevice::Evict() {
    while (cached_bytes_ > kCacheBytes) {
        auto oldest = buffers_.end();
        for (auto it = buffers_.begin(); it != buffers_.end(); ++it)
            if (it->second->playing == 0 &&
                (oldest == buffers_.end() || it->second->last_used < oldest->second->last_used))
                oldest = it;
        if (oldest == buffers_.end()) return;
        cached_bytes_ -= oldest->second->bytes;
        alDeleteBuffers(1, &oldest->second->name);
        buffers_.erase(oldest);
    }
}

void OpenAlAudioDevice::ApplyMix(unsigned int source, const VoiceMix& mix) {
    alSourcef(source, AL_GAIN, std::clamp(mix.gain, 0.0f, 1.0f));
    // The clamp also keeps the square root below from getting a negative number. The place lies on
    // a half circle of radius 1 in front of the listener: pan 0.6 gives x 0.6 and z -0.8.
    const float pan = std::clamp(mix.pan, -1.0f, 1.0f);
    alSource3f(source, AL_POSITION, pan, 0.0f, -std::sqrt(1.0f - pan * pan));
}

bool OpenAlAudioDevice::Ended(const Voice& voice) const {
    // A waiting voice has not been played, so its source may still be AL_INITIAL, which would
    // otherwise count as ended below.
    if (voice.waiting) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(sources_[static_cast<size_t>(voice.source)], AL_SOURCE_STATE, &state);
    return state == AL_STOPPED || state == AL_INITIAL;
}

void OpenAlAudioDevice::Release(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    const ALuint source = sources_[static_cast<size_t>(it->second.source)];
    alSourceStop(source);
    // The source must drop the buffer before the count goes down, as a count of zero lets Evict
    // delete it.
    alSourcei(source, AL_BUFFER, 0);
    source_owner_[static_cast<size_t>(it->second.source)] = 0;
    if (it->second.buffer) --it->second.buffer->playing;
    voices_.erase(it);
}

// Returns 0, which is no voice's id, when the clip has no usable buffer or all sources are taken;
// a playing voice is not cut off to make room. During a pause the voice is set up but left waiting
// for SetPaused(false).
VoiceId OpenAlAudioDevice::StartVoice(const AudioClipPtr& clip, bool loop, const VoiceMix& mix) {
    Buffer* buffer = BufferFor(clip);
    if (!buffer) return 0;
    const auto free = std::find(source_owner_.begin(), source_owner_.end(), VoiceId{0});
    if (free == source_owner_.end()) return 0;
    const int index = static_cast<int>(free - source_owner_.begin());
    const ALuint source = sources_[static_cast<size_t>(index)];
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer->name));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    ApplyMix(source, mix);
    const VoiceId id = next_id_++;
    *free = id;
    buffer->last_used = ++uses_;
    ++buffer->playing;
    voices_[id] = Voice{index, buffer, paused_};
    if (!paused_) alSourcePlay(source);
    return id;
}

void OpenAlAudioDevice::StopVoice(VoiceId voice) {
    Release(voice);
}

void OpenAlAudioDevice::SetVoiceMix(VoiceId voice, const VoiceMix& mix) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) ApplyMix(sources_[static_cast<size_t>(it->second.source)], mix);
}

bool OpenAlAudioDevice::VoicePlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && !Ended(it->second);
}

// Seconds into the clip as the source reports them; 0 for an unknown or ended voice.
float OpenAlAudioDevice::VoiceTime(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end() || Ended(it->second)) return 0.0f;
    ALfloat seconds = 0.0f;
    alGetSourcef(sources_[static_cast<size_t>(it->second.source)], AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlAudioDevice::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    for (auto& [id, voice] : voices_) {
        const ALuint source = sources_[static_cast<size_t>(voice.source)];
        if (paused) {
            ALint state = AL_STOPPED;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            // Only playing sources are paused, so a voice that had already stopped is not taken
            // for a held one on resume.
            if (state == AL_PLAYING) alSourcePause(source);
        } else {
            // Only what the pause held, or started meanwhile: an ended voice stays ended.
            ALint state = AL_STOPPED;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            if (voice.waiting || state == AL_PAUSED) alSourcePlay(source);
            voice.waiting = false;
        }
    }
}

void OpenAlAudioDevice::Advance(float /*unscaled_seconds*/) {
    // Voices that ended give their sources back.
    std::vector<VoiceId> ended;
    // Ids are gathered first because Release erases from voices_, which would break this loop.
    // Nothing is given back during a pause.
    for (const auto& [id, voice] : voices_)
        if (!paused_ && Ended(voice)) ended.push_back(id);
    for (VoiceId id : ended)
        Release(id);
}

}  // namespace engine
