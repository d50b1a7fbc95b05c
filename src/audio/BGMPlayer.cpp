/*
 * Keeps one audio source on the object, found or added by Awake, and plays a randomly drawn track
 * on it at the volume stored in the preferences.
 */
#include "audio/BGMPlayer.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/prefs/Preferences.h"
#include "engine/resources/Resources.h"

namespace {
constexpr int kTrackCount = 5;  // "BGM/0" .. "BGM/4"
constexpr const char* kVolumeKey = "BVolume";
}  // namespace

void BGMPlayer::Awake() {
    // A second player logs and still sets itself up.
    engine::ClaimCurrent(current, this, log(), "Not Single BGMPlayer");
    source_ = gameObject().GetComponent<engine::AudioSource>();
    if (!source_) source_ = &gameObject().AddComponent<engine::AudioSource>();
    // Set before PlayBGM, so the first track already starts at the stored volume.
    RefreshVolume();
    if (!IsLobby) PlayBGM();
}

engine::AudioSource* BGMPlayer::source() const {
    return source_.get();
}

void BGMPlayer::RefreshVolume() {
    if (!source_) return;
    source_->SetVolume(engine().Service<engine::Preferences>().plain().GetFloat(kVolumeKey, 1.0f));
}

void BGMPlayer::PlayBGM() {
    // Which track plays changes nothing in a match, so it comes from the cosmetic stream.
    const int track = random().cosmetic.Int(0, kTrackCount - 1);
    engine::AudioClipPtr clip =
        engine().Service<engine::Resources>().LoadClip("BGM/" + std::to_string(track));
    // Without a clip or a source the call ends here, and a track that is already playing goes on.
    if (!clip || !source_) return;
    source_->SetClip(std::move(clip));
    source_->Play();
}

void BGMPlayer::StopBGM() {
    if (source_) source_->Stop();
}

void BGMPlayer::SetVolume(float val) {
    // The value is stored first because RefreshVolume reads it back from the preferences.
    engine().Service<engine::Preferences>().plain().SetFloat(kVolumeKey, val);
    RefreshVolume();
}
