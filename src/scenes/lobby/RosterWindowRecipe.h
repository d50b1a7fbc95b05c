#pragma once

#include <array>

#include "engine/core/prefab.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class HeroSelectSlot;
class HeroInfoCard;
class HeroSelectWiindow;
class ToolTipManager;

// The roster window: the player's board of nine floors as a 3×3 grid (front column
// towards the right, where the enemy stands in a battle), the hero picker of
// seventeen kinds beside it (what to do while it is closed), and the card of the
// pointed-at hero.
struct RosterWindow {
    engine::GameObject* window = nullptr;  // hidden until the roster button shows it
    HeroSelectWiindow* roster = nullptr;
    std::array<HeroSelectSlot*, 9> floors{};  // floor order 0 to 8
    engine::GameObject* picker = nullptr;
    engine::GameObject* placeholder = nullptr;  // in the picker's place while it is closed
    HeroInfoCard* card = nullptr;
    ToolTipManager* tooltip = nullptr;  // the skills' tooltips, over the window
    engine::Button* close = nullptr;
};

// One picker entry (the template the window copies seventeen times).
engine::PrefabRef MakeHeroPickerEntry();

RosterWindow BuildRosterWindow(engine::GameObject& canvas);
