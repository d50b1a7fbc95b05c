#pragma once

#include "engine/core/prefab.h"

namespace engine {
class GameObject;
}
class GameResultWindow;

// The result window on the 1280×720 screen canvas, hidden until the match ends: a dim
// cover over the whole screen and a 1120 by 660 panel in the middle with
//   - the victory or defeat title at the top, centred;
//   - two columns of hero boxes, the player's team ("Me") on the left, the opponent
//     ("Enemy") on the right, five boxes of 540 by 64 each at most, newest on top;
//   - the rank bar under the columns: "Rank n", the emblem, the progress slider with
//     its text under it and this match's points to its right;
//   - the control back to the lobby at the bottom, centred.
GameResultWindow& BuildGameResultWindow(engine::GameObject& canvas);

// One hero's box: portrait on the left, damage dealt, damage taken and healing with
// their labels, and four item slots on the right.
engine::PrefabRef MakeResultHeroBoxTemplate();
