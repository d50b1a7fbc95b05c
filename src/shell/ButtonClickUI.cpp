/*
 * Plays soundtype on pointer release; without a current ObjSoundPlayer it stays silent.
 */
#include "shell/ButtonClickUI.h"

#include "audio/ObjSoundPlayer.h"

void ButtonClickUI::OnPointerUp(const engine::PointerEventData& /*event*/) {
    if (ObjSoundPlayer::current) ObjSoundPlayer::current->SoundPlay(soundtype);
}
