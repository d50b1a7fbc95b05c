#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/rules/BattleTypes.h"
#include "battle/rules/BuffList.h"

namespace rules {

// One effect over time on the carrier: the entry, its stack index for the
// floating text, the amount for BuffDamage (positive hurts, negative heals) and
// the text with its picture.
struct BuffHpEffect {
    HeroActorStateBuff buff;
    int index = 0;
    float damage = 0;
    std::string text;
    int icon = 0;

    friend bool operator==(const BuffHpEffect&, const BuffHpEffect&) = default;
};

// What one buff does to the carrier's hit points (OnBuffDamage): a HEAL heals by
// its power ("+" and the rounded power), a DAMAGE hurts by it ("-" and the
// rounded power); every other kind does nothing.
std::optional<BuffHpEffect> OnBuffDamage(const HeroActorStateBuff& usedata, int index);

// An immediate heal (life steal, hit point recovery): a HEAL of 0 turns at
// stack index 0.
BuffHpEffect ImmediateHeal(float amount);

// The second half of a turn update, over the entries left after the count-down:
// each HEAL and DAMAGE entry in list order with its index, then the recovery of
// (max_hp - hit points after them) x hp_recovery when that is above 0. A dead
// hero gets nothing. Apply the effects in order with BuffDamage.
std::vector<BuffHpEffect> EndTurnBuff(const BuffList& m_BuffList, float hp, float max_hp, float hp_recovery,
                                      bool dead = false);

}  // namespace rules
