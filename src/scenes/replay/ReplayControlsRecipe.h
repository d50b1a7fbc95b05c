#pragma once

#include "scenes/replay/ReplayPlayer.h"

namespace engine {
class GameObject;
}

// The buttons of a replay in the battle HUD's bottom right corner, under the skill bar's height:
// pause and play, one per speed, and a step to the next turn, each a finger's height on a phone.
ReplayControls BuildReplayControls(engine::GameObject& canvas);
