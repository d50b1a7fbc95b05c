/*
 * Plays one looping clip on an audio source and keeps its volume equal to a stored preference.
 * Awake finds or adds the source, OnEnable sets the volume and starts the clip, and Update passes
 * the stored volume on when it differs from the last one applied.
 */
#include "audio/ShellMusic.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/prefs/Preferences.h"
#include "engine/resources/Resources.h"

namespace {
constexpr const char* kVolumeKey = "BVolume";
}  // namespace

void ShellMusic::Awake() {
    source_ = gameObject().GetComponent<engine::AudioSource>();
    if (!source_) source_ = &gameObject().AddComponent<engine::AudioSource>();
}

engine::AudioSource* ShellMusic::source() const {
    return source_.get();
}

float ShellMusic::StoredVolume() {
    return engine().Service<engine::Preferences>().plain().GetFloat(kVolumeKey, 1.0f);
}

void ShellMusic::OnEnable() {
    if (!source_) return;
    // Applied before the clip is loaded, so playback starts at the stored volume, not at the
    // source's own setting.
    applied_volume_ = StoredVolume();
    source_->SetVolume(applied_volume_);
    // A missing resource means no music, as for the battle's tracks.
    engine::AudioClipPtr clip = engine().Service<engine::Resources>().LoadClip(std::string(kResource));
    if (!clip) return;
    source_->SetLoop(true);
    source_->SetClip(std::move(clip));
    source_->Play();
}

void ShellMusic::Update() {
    if (!source_) return;
    const float volume = StoredVolume();
    if (volume == applied_volume_) return;
    applied_volume_ = volume;
    source_->SetVolume(volume);
}
