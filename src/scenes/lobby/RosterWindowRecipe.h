#pragma once

#include <array>

#include "engine/core/prefab.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class HeroSelectSlot;
class HeroSelectWiindow;

// The roster window: the player's board of nine floors as a 3×3 grid (front column
// towards the right, where the enemy stands in a battle), and the hero picker of
// seventeen kinds beside it.
struct RosterWindow {
    engine::GameObject* window = nullptr;  // hidden until the roster button shows it
    HeroSelectWiindow* roster = nullptr;
    std::array<HeroSelectSlot*, 9> floors{};  // floor order 0 to 8
    engine::GameObject* picker = nullptr;
    engine::Button* close = nullptr;
};

// One picker entry (the template the window copies seventeen times).
engine::PrefabRef MakeHeroPickerEntry();

RosterWindow BuildRosterWindow(engine::GameObject& canvas);
