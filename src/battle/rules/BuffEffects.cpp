/*
 * Works out what buffs and recovery do to a hero's hit points at the end of a turn, as a list of
 * effects, without changing the hero. OnBuffDamage turns one entry into an effect, ImmediateHeal
 * reuses it for heals that come from no buff, and EndTurnBuff chains both.
 */
#include "battle/rules/BuffEffects.h"

#include <utility>

#include "base/numbers.h"
#include "battle/rules/DamageTextIcons.h"
#include "battle/rules/HeroHp.h"

namespace rules {

std::optional<BuffHpEffect> OnBuffDamage(const HeroActorStateBuff& usedata, int index) {
    const std::string rounded = base::Decimal(base::RoundHalfEven(usedata.power));
    switch (usedata.BUFFINDEX) {
        case HEROBUFF::DAMAGE:
            return BuffHpEffect{usedata, index, usedata.power, "-" + rounded, kIconDamageOverTime};
        case HEROBUFF::HEAL:
            return BuffHpEffect{usedata, index, -usedata.power, "+" + rounded, kIconHeal};
        default:
            return std::nullopt;
    }
}

BuffHpEffect ImmediateHeal(float amount) {
    // The dereference relies on OnBuffDamage returning a value for HEAL.
    return *OnBuffDamage(HeroActorStateBuff(HEROBUFF::HEAL, 0, amount), 0);
}

std::vector<BuffHpEffect> EndTurnBuff(const BuffList& m_BuffList, float hp, float max_hp, float hp_recovery,
                                      bool dead) {
    std::vector<BuffHpEffect> effects;
    if (dead) return effects;
    for (size_t i = 0; i < m_BuffList.size(); ++i) {
        std::optional<BuffHpEffect> effect = OnBuffDamage(m_BuffList[i], static_cast<int>(i));
        if (!effect) continue;
        // The running hit points feed the recovery below: 50 of 100 with a DAMAGE of 20 leaves 30,
        // so a recovery of 0.1 heals 7.
        hp = BuffDamageHp(hp, max_hp, effect->damage);
        effects.push_back(std::move(*effect));
    }
    const float recovery = (max_hp - hp) * hp_recovery;
    if (recovery > 0) effects.push_back(ImmediateHeal(recovery));
    return effects;
}

}  // namespace rules
