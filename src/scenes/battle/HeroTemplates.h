#pragma once

#include <array>
#include <functional>

#include "battle/rules/BattleTypes.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/prefab.h"

namespace engine {
class GameObject;
}
class HeroWorldUI;

// Builds a hero's overhead display under the hero's root object.
using HeroWorldUiRecipe = std::function<HeroWorldUI*(engine::GameObject& hero)>;
// Adds the visible model of a kind under the hero's model object (nothing headless).
using HeroModelRecipe = std::function<void(engine::GameObject& model, HEROTYPE kind)>;

// The animation machine of a hero kind: idle, moving, hit, reaction, the three
// strikes (whose impact event delivers the skill's effect), death; driven by the
// integer "AnimState".
engine::AnimatorControllerPtr MakeHeroController(HEROTYPE kind);

// One template per kind, indexed by HEROTYPE value; kinds 0 and 18 have none.
std::array<engine::PrefabRef, 19> MakeHeroTemplates(HeroWorldUiRecipe world_ui, HeroModelRecipe model = {});
