/*
 * Plays sound effects on the audio sources of the child objects, used in turn. Awake gathers these
 * channels and resets the clip cache and the rotation. A play then fetches its clip through
 * Getclip, is dropped if StartedThisFrame has seen the same sound in this frame, and otherwise
 * goes to PlayOnNextChannel. The volume is kept in the preferences and copied to the channels by
 * RefreshVolume.
 */
#include "audio/ObjSoundPlayer.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/prefs/Preferences.h"
#include "engine/resources/Resources.h"

namespace {
constexpr const char* kVolumeKey = "EVolume";
constexpr float kFlatBlend = 0.0f;
constexpr float kPlacedBlend = 0.5f;
}  // namespace

void ObjSoundPlayer::Awake() {
    // A second player logs and still sets itself up.
    engine::ClaimCurrent(current, this, log(), "Not Single ObjSoundPlayer");
    // Emptied first, so that running Awake again does not list the children twice.
    GamePlaySound.clear();
    for (const auto& child : gameObject().children())
        if (auto* source = child->GetComponent<engine::AudioSource>()) GamePlaySound.emplace_back(source);
    audioArray = {};
    // The array starts out as zeros, which in a frame numbered 0 would make each sound look
    // already started.
    started_frame_.fill(-1);
    PlayIndex = 0;
    // Has to follow the gathering of the channels, since it sets the volume on those in the list.
    RefreshVolume();
}

void ObjSoundPlayer::RefreshVolume() {
    EVolume = engine().Service<engine::Preferences>().plain().GetFloat(kVolumeKey, 1.0f);
    for (const auto& channel : GamePlaySound)
        if (channel) channel->SetVolume(EVolume);
}

void ObjSoundPlayer::SetVolume(float val) {
    // Stored first, because RefreshVolume reads the value back from the preferences.
    engine().Service<engine::Preferences>().plain().SetFloat(kVolumeKey, val);
    RefreshVolume();
}

engine::AudioClipPtr ObjSoundPlayer::Getclip(SOUNDNAME type) {
    const int index = static_cast<int>(type);
    // NULL is no sound; END and anything outside the cache has no resource either.
    if (index <= 0 || index >= kClipCount) return nullptr;
    auto& cached = audioArray[static_cast<size_t>(index)];
    if (cached) return cached;
    // A missing resource is not cached, so the next request tries again.
    cached = engine().Service<engine::Resources>().LoadClip("SOUND/" + std::string(SoundName(type)));
    return cached;
}

bool ObjSoundPlayer::StartedThisFrame(SOUNDNAME type) {
    const int index = static_cast<int>(type);
    if (index <= 0 || index >= kClipCount) return false;
    int64_t& last = started_frame_[static_cast<size_t>(index)];
    const int64_t frame = time().frame_count;
    if (last == frame) return true;
    last = frame;
    return false;
}

void ObjSoundPlayer::SoundPlay(SOUNDNAME type) {
    tmpobj = Getclip(type);
    // The clip is tested first, so a sound whose clip is missing is not marked as started.
    if (tmpobj && !StartedThisFrame(type)) PlayOnNextChannel(tmpobj, nullptr);
}

// The frame check ignores the position: the same sound asked for at two objects in one frame is
// heard at the first one.
void ObjSoundPlayer::SoundPlay(SOUNDNAME type, engine::GameObject* position) {
    tmpobj = Getclip(type);
    if (tmpobj && !StartedThisFrame(type)) PlayOnNextChannel(tmpobj, position);
}

void ObjSoundPlayer::SoundPlay(int type) {
    SoundPlay(static_cast<SOUNDNAME>(type));
}

void ObjSoundPlayer::PlayOnNextChannel(const engine::AudioClipPtr& clip, engine::GameObject* position) {
    if (GamePlaySound.empty()) return;  // a scene without channels plays nothing
    // PlayIndex is a public field and may have been set out of range; the rotation then restarts
    // at 0.
    if (PlayIndex < 0 || PlayIndex >= static_cast<int>(GamePlaySound.size())) PlayIndex = 0;
    if (engine::AudioSource* channel = GamePlaySound[static_cast<size_t>(PlayIndex)].get()) {
        // A channel keeps its blend from the last play, so both branches set it. The position is
        // copied once, and the sound does not follow the object afterwards.
        if (position) {
            channel->SetSpatialBlend(kPlacedBlend);
            channel->transform().SetPosition(position->transform().position());
        } else {
            channel->SetSpatialBlend(kFlatBlend);
        }
        channel->SetClip(clip);
        channel->Play();  // cuts off what the channel was playing
    }
    // Moves on even when the channel's source is gone, so a dead channel costs one sound and does
    // not block the rotation. Three channels run 0, 1, 2, 0.
    PlayIndex = (PlayIndex + 1) % static_cast<int>(GamePlaySound.size());
}
