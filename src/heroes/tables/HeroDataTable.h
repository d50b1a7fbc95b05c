#pragma once

#include "battle/rules/BattleTypes.h"

namespace rules {

// A new record of the kind's base stats. Kinds outside HUMAN_WARRIOR..CREEP_MELEE
// give a record whose only non-zero field is MaxSp 150.
HeroData GetHeroData(HEROTYPE type);

// Message number of the kind's display name (kind + 7), or -1 for a kind that has
// no name (NONE, END and every other value outside 1..17).
int HeroNameMessage(HEROTYPE type);

}  // namespace rules
