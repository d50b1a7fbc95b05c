#pragma once

#include "battle/rules/BattleTypes.h"

namespace rules {

// Damage factor of an attack class against an armour class; 1.0 for any class
// outside the table.
float CalcCounter(HEROATTACKTYPE attack, HERODEFFENCETYPE armour);

}  // namespace rules
