#include "shell/SoundVolume.h"

#include "audio/BGMPlayer.h"
#include "audio/ObjSoundPlayer.h"
#include "engine/core/engine.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Slider.h"

namespace {
constexpr const char* kMusicKey = "BVolume";
constexpr const char* kEffectKey = "EVolume";
}  // namespace

void SoundVolume::OnEnable() {
    const engine::PlainStore& plain = engine().Service<engine::Preferences>().plain();
    if (BSlider) BSlider->SetValueWithoutNotify(plain.GetFloat(kMusicKey, 1.0f));
    if (ESlider) ESlider->SetValueWithoutNotify(plain.GetFloat(kEffectKey, 1.0f));
}

// The players store the volume themselves; without one in the scene the value is
// still kept, so the slider does not jump back next time.
void SoundVolume::SetBVolume(float data) {
    if (BGMPlayer::current) {
        BGMPlayer::current->SetVolume(data);
    } else {
        engine().Service<engine::Preferences>().plain().SetFloat(kMusicKey, data);
    }
}

void SoundVolume::SetEVolume(float data) {
    if (ObjSoundPlayer::current) {
        ObjSoundPlayer::current->SetVolume(data);
    } else {
        engine().Service<engine::Preferences>().plain().SetFloat(kEffectKey, data);
    }
}
