/*
 * Works out what one strike of a skill does to one target and returns it as data, changing none of
 * its inputs. GetTotalDamage picks a helper by skill type, and each helper starts from an empty
 * SkillEffect and fills only what applies, so the other fields keep defaults that mean no effect.
 */
#include "battle/rules/SkillEffect.h"

#include "base/numbers.h"
#include "battle/rules/CounterTable.h"
#include "battle/rules/DamageTextIcons.h"
#include "battle/rules/DefenceDamage.h"

namespace rules {
namespace {

SkillEffect Damage(const HeroData& a, const HeroData& t, const Skilldata& s) {
    // The coefficient adds to the full attack: 100 with a coefficient of 0.5 gives 150 before
    // defences.
    const float p = a.PDamage + a.PDamage * s.PDamage;
    const float m = a.MDamage + a.MDamage * s.MDamage;
    const float physical = CalcDeffenceDamage(p, t.PDeffence, t.PPen, t.PCPen);
    const float magical = CalcDeffenceDamage(m, t.MDeffence, t.MPen, t.MCPen);
    const float counter = CalcCounter(a.ATTACKYTYPE, t.DEFFENCETYPE);
    const float d = (physical + magical) * counter;

    SkillEffect effect;
    effect.amount = d;
    effect.text.kind = DamageTextKind::Number;
    // Only the shown number is rounded: a hit of 12.5 shows 12 while `amount` stays 12.5.
    effect.text.number = base::RoundHalfEven(d);
    effect.text.colors = counter;
    // The parts are compared before the counter factor. Equal parts, both zero included, get the
    // even icon.
    effect.text.icon = physical == magical ? kIconEven : (physical > magical ? kIconPhysical : kIconMagical);
    const float steal = d * a.HpSteal;
    if (steal > 0) effect.life_steal = steal;
    effect.print_damage = d;
    return effect;
}

SkillEffect Healing(const HeroData& a, const Skilldata& s) {
    // No defences or counter factor apply. Attacks of 40 and 60 with coefficients 0 and 0.5 give
    // 40 + 90 = 130, so `amount` is -130 and `print_heal` 130.
    const float h = a.PDamage + a.PDamage * s.PDamage + a.MDamage + a.MDamage * s.MDamage;
    SkillEffect effect;
    effect.amount = -h;
    effect.text.kind = DamageTextKind::Number;
    effect.text.number = base::RoundHalfEven(-h);
    effect.text.colors = 0;
    effect.text.icon = kIconHeal;
    effect.print_heal = h;
    return effect;
}

SkillEffect Buff(const HeroData& a, const HeroData& b, const HeroData& t, const Skilldata& s) {
    float x = 0;
    if (s.BuffType == HEROBUFF::DAMAGE) {
        // Damage over time: the attack times the coefficient alone, through the
        // target's defences, without the counter factor.
        x = CalcDeffenceDamage(a.PDamage * s.PDamage, t.PDeffence, t.PPen, t.PCPen) +
            CalcDeffenceDamage(a.MDamage * s.MDamage, t.MDeffence, t.MPen, t.MCPen);
    } else {
        // Taken from the stats without buffs, so that active buffs do not feed the next one: 40
        // with a coefficient of 0.25 gives 10.
        x = b.PDamage * s.PDamage + b.MDamage * s.MDamage;
    }
    const BuffGrant grant{s.BuffType, s.BuffTurn, base::RoundHalfEvenToFloat(x)};

    SkillEffect effect;
    // The tally gets the same rounded grant as the target. `amount` stays 0, so the cast itself
    // costs no hit points.
    effect.print_buff_calc = grant;
    effect.buff = grant;
    effect.text.kind = DamageTextKind::Message;
    effect.text.message = s.Name;
    effect.text.icon = kIconSkillName;
    return effect;
}

SkillEffect Debuff(const Skilldata& s) {
    SkillEffect effect;
    effect.clear_buffs = true;
    effect.text.kind = DamageTextKind::Message;
    effect.text.message = s.Name;
    effect.text.icon = kIconSkillName;
    return effect;
}

}  // namespace

SkillEffect GetTotalDamage(const HeroData& attacker, const HeroData& attacker_none_buff,
                           const HeroData& target, const Skilldata& skill) {
    switch (skill.SkillType) {
        case SKILL_TYPE::DAMAGE:
            return Damage(attacker, target, skill);
        case SKILL_TYPE::HEALING:
            return Healing(attacker, skill);
        case SKILL_TYPE::BUFF:
            return Buff(attacker, attacker_none_buff, target, skill);
        case SKILL_TYPE::DEBUFF:
            return Debuff(skill);
        default:  // MOVE and unknown values: nothing, and an empty text
            return SkillEffect{};
    }
}

}  // namespace rules
