#pragma once

#include <vector>

#include "battle/rules/BattleTypes.h"
#include "engine/core/prefab.h"

// The effect table every hero carries, by effect number.
enum class HeroEffect : int {
    Slash = 0,      // a melee hit on each target
    Arrow = 1,      // an arcing missile per target
    Bomb = 2,       // an arcing bomb per target
    MagicBolt = 3,  // a straight missile per target
    Heal = 4,       // a glow on each target
    Buff = 5,
    BigBomb = 6,  // one bomb to the first target whose landing strikes them all
    Debuff = 7,
    Count = 8,
};

// The effect templates of a kind in effect-number order: the same looks for every kind,
// each family with its sounds and some kinds with a voice of their own (the wizards'
// elements, the heavier or lighter blows). NONE gives the families' own sounds.
std::vector<engine::PrefabRef> MakeHeroEffectTemplates(HEROTYPE kind = HEROTYPE::NONE);

// Which effect a kind's skill slot (1..3) delivers with.
HeroEffect EffectForSkill(HEROTYPE kind, int slot);
