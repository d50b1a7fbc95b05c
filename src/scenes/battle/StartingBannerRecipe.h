#pragma once

namespace engine {
class GameObject;
}
class BattleStarttingUI;

// The start banner in the middle of the screen: the player's rank emblem and name on
// the left, "VS", the opponent's on the right. Each name has a drop shadow (the
// second text of each pair) and each emblem a large faint copy behind it (the second
// image). Hidden until a match starts.
BattleStarttingUI& BuildStartingBanner(engine::GameObject& canvas);
