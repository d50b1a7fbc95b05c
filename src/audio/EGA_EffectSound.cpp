/*
 * Replays the object's own audio source on a timer that OnEnable starts and OnDisable cancels,
 * through the operation name registered in Awake.
 */
#include "audio/EGA_EffectSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

void EGA_EffectSound::Awake() {
    RegisterOperation("RepeatSound", [this] { RepeatSound(); });
}

void EGA_EffectSound::OnEnable() {
    soundComponent = gameObject().GetComponent<engine::AudioSource>();
    // Without RandomVolume nothing plays here, and sound comes only from the repetition.
    if (RandomVolume && soundComponent) {
        soundComponent->SetVolume(random().cosmetic.Float(minVolume, maxVolume));
        soundComponent->Play();
    }
    if (Repeating) InvokeRepeating("RepeatSound", StartTime, RepeatTime);
}

void EGA_EffectSound::OnDisable() {
    CancelInvoke("RepeatSound");
}

void EGA_EffectSound::RepeatSound() {
    if (soundComponent) soundComponent->Play();
}
