/*
 * Switches one screen-wide flag, so disabling one instance ends the effect for all.
 */
#include "shell/ScreenPostProcessing.h"

#include "engine/core/engine.h"

void ScreenPostProcessing::OnEnable() {
    engine().screen().post_processing = true;
}

void ScreenPostProcessing::OnDisable() {
    engine().screen().post_processing = false;
}
