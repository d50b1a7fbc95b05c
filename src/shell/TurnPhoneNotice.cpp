/*
 * Compares the notice's own active flag with the screen each frame and switches it only on a
 * difference.
 */
#include "shell/TurnPhoneNotice.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

void TurnPhoneNotice::Update() {
    if (!Notice) return;
    const bool upright = engine().screen().upright_phone;
    if (Notice->activeSelf() != upright) Notice->SetActive(upright);
}
