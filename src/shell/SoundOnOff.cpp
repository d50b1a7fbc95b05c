/*
 * Keeps the audio pause, the toggle and the stored value in step: Start applies the stored value
 * to the other two, and SetOnoffSound applies and stores a new choice.
 */
#include "shell/SoundOnOff.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/engine.h"
#include "engine/prefs/SecureStore.h"
#include "engine/ui/Toggle.h"
#include "profile/PlayDataManager.h"

namespace {
// 0: sound plays, 1: all audio paused (inverted to the toggle).
constexpr const char* kSoundKey = "SoundOn";
}  // namespace

void SoundOnOff::Start() {
    // With nothing stored, the default 0 lets sound play.
    const bool muted =
        PlayDataManager::current && PlayDataManager::current->store().GetInt(kSoundKey, 0) == 1;
    engine().Service<engine::AudioSystem>().SetPaused(muted);
    // Showing the stored state must not set off the toggle's change handlers.
    if (soundtoggle) soundtoggle->SetIsOnWithoutNotify(!muted);
}

void SoundOnOff::SetOnoffSound(bool select) {
    engine().Service<engine::AudioSystem>().SetPaused(!select);
    if (PlayDataManager::current) PlayDataManager::current->store().SetInt(kSoundKey, select ? 0 : 1);
}
