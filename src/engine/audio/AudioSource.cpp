/*
 * Plays one clip at a time through a voice on the audio system's device. The system is looked up
 * and joined on first use and left again on disable, and the kept voice id lets volume, blend and
 * distance changes reach a sound that is already playing. A voice id means something only to the
 * device that issued it, so the voice is stopped before the link to the system is cut.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {
float Clamped01(float v) {
    return v >= 0.0f ? std::min(v, 1.0f) : 0.0f;  // NaN reads as 0
}
}  // namespace

AudioSource::~AudioSource() {
    if (system_) {
        Stop();
        system_->Leave(*this);
    }
}

void AudioSource::OnEnable() {
    System();
    if (play_on_awake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    // Stop reaches the device through system_, so it comes before the pointer is cleared.
    Stop();
    if (system_) system_->Leave(*this);
    system_ = nullptr;
}

AudioSystem& AudioSource::System() {
    if (!system_) {
        system_ = &engine().Service<AudioSystem>();
        system_->Join(*this);
    }
    return *system_;
}

void AudioSource::Detach() {
    // Leave is not called here, and the null pointer keeps the destructor from reaching a system
    // that is gone.
    Stop();
    system_ = nullptr;
}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamped01(volume);
    PushMix();
}

void AudioSource::SetSpatialBlend(float blend) {
    spatial_blend_ = Clamped01(blend);
    PushMix();
}

void AudioSource::SetDistances(float min_distance, float max_distance) {
    min_distance_ = std::max(min_distance, 0.0f);
    // The maximum never drops below the minimum: (5, 2) is stored as 5 and 5.
    max_distance_ = std::max(max_distance, min_distance_);
    PushMix();
}

void AudioSource::Play() {
    if (!enabled() || !gameObject().activeInHierarchy()) {
        log().Warning("The audio source on \"" + gameObject().name() + "\" cannot play while it is disabled");
        return;
    }
    if (!clip_) return;
    AudioSystem& system = System();
    // The id stays set after a clip has run out; stopping such an ended voice does nothing.
    if (voice_) system.device().StopVoice(voice_);
    voice_ = system.device().StartVoice(clip_, loop_, system.MixFor(*this));
}

void AudioSource::Stop() {
    if (voice_ && system_) system_->device().StopVoice(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    return voice_ != 0 && system_ && system_->device().VoicePlaying(voice_);
}

float AudioSource::time() const {
    return isPlaying() ? system_->device().VoiceTime(voice_) : 0.0f;
}

Vec3 AudioSource::position() const {
    return transform().position();
}

void AudioSource::PushMix() {
    if (isPlaying()) system_->device().SetVoiceMix(voice_, system_->MixFor(*this));
}

}  // namespace engine
