#include "audio/ObjPlay.h"

#include "audio/ObjSoundPlayer.h"

void ObjPlay::Awake() {
    RegisterOperation("RepeatSound", [this] { RepeatSound(); });
}

void ObjPlay::OnEnable() {
    if (Repeating) {
        InvokeRepeating("RepeatSound", StartTime, RepeatTime);
    } else {
        RepeatSound();
    }
}

void ObjPlay::OnDisable() {
    // Delayed calls outlive hiding, so the repetition has to be cancelled here.
    if (Repeating) CancelInvoke("RepeatSound");
}

void ObjPlay::RepeatSound() {
    if (ObjSoundPlayer::current) ObjSoundPlayer::current->SoundPlay(soundtype, &gameObject());
}
