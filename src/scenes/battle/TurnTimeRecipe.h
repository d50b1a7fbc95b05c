#pragma once

#include "engine/anim/AnimatorController.h"

namespace engine {
class GameObject;
}
class TurnTimeUI;

// The machine behind the timer window's "State": Hidden, then Opening for 0.25 s while
// "State" is true, Shown, and Closing for 0.25 s once it is false again.
engine::AnimatorControllerPtr MakeTurnWindowController();

// The turn timer at the top centre: whose turn, the seconds left and a draining bar.
// The window and the bar take the red set on the player's turns and the blue set on
// the opponent's ("UI/TurnRed/0", "UI/TurnRed/1", "UI/TurnBlue/0", "UI/TurnBlue/1" when
// the art provides them, plain colours otherwise).
TurnTimeUI& BuildTurnTime(engine::GameObject& canvas);
