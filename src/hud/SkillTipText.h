#pragma once

#include <string>

#include "battle/rules/BattleTypes.h"
#include "heroes/tables/MessageLookup.h"

// The texts of a skill button's tooltip, computed from the acting hero's totals.
namespace skilltip {

// What the skill does: the move line, the buff's turns and name, or the attack or
// recovery line with the totals, followed by the coloured coefficient parts.
std::string Contents(const Skilldata& skill, const HeroData& totals, const rules::MessageLookup& msg);

// " <size=8> label ...</size>" for the skill's restriction codes, or empty when it
// has none.
std::string Restrictions(const Skilldata& skill, const rules::MessageLookup& msg);

// The skill's name followed by its pattern's label in small print.
std::string Name(const Skilldata& skill, const rules::MessageLookup& msg);

// "SP " and the cost, then the restriction labels.
std::string SubName(const Skilldata& skill, const rules::MessageLookup& msg);

}  // namespace skilltip
