#pragma once

#include "battle/rules/BattleTypes.h"

namespace engine {
class GameObject;
}

// Builds the visible figure of a hero kind under the hero's "Model" object (the one
// that carries its animation machine): the rig with body, head, arms, legs and what
// the hands hold as child objects, the glowing bits, and the poser that animates them
// from the machine's state. Meshes are made once per kind and shared.
void BuildHeroModel(engine::GameObject& model, HEROTYPE kind);
