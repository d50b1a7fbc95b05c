#pragma once

#include "battle/rules/BattleTypes.h"
#include "heroes/tables/MessageLookup.h"

namespace rules {

// Skill slots per kind: the Move skill (slot 0) and three skills of the kind.
constexpr int kSkillSlotCount = 4;

// A new record of the kind's skill in that slot. The name is looked up through
// msg when the record is built; a (kind, slot) without a skill gets no name, and
// msg is not called for it.
Skilldata GetSkillData(HEROTYPE HeroType, int SkillIndex, const MessageLookup& msg);

// SP cost of the skill: 30 for slot 0 of any kind, 200 for a slot without a skill.
float GetSkillSP(HEROTYPE HeroType, int SkillIndex);

// Number of slots in the skill bar: 4 for every kind.
int GetSkillMaxCount(HEROTYPE HeroType);

// Message number of the skill's name, or -1 when that slot has no skill.
int SkillNameMessage(HEROTYPE HeroType, int SkillIndex);

}  // namespace rules
