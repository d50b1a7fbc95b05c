#include "shell/FPSDisplay.h"

#include "base/numbers.h"
#include "engine/core/time.h"
#include "engine/ui/Text.h"

void FPSDisplay::Update() {
    // Real frame time: a hit-stop slows the game, not the frames.
    const float frame = time().unscaled_delta_time;
    if (frame == 0.0f) return;
    deltaTime += (frame - deltaTime) * 0.1f;
    if (fpsText) fpsText->text = base::Decimal(base::RoundHalfEven(1.0 / deltaTime)) + " fps";
}
