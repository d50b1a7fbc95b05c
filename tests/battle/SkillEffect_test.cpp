/*
 * Checks what one use of a skill does, as worked out by GetTotalDamage from stats and a skill
 * record. Its first two arguments are the caster's stats with and without buffs; damage, healing
 * and damage over time read the first, other buffs the second. Damage passes through the target's
 * defence and the counter factor, and healing skips both. The result carries a signed amount, a
 * text to show, the life stolen and an optional buff. Small builders supply the stats and skills,
 * so each test sets just the fields it needs.
 */
#include "battle/rules/SkillEffect.h"

#include <gtest/gtest.h>

#include <string>

#include "heroes/tables/SkillTable.h"

namespace {

using rules::DamageTextKind;
using rules::GetTotalDamage;
using rules::SkillEffect;

// Defence is 0 unless given, which lets the attack through undiminished. The counter types stay at
// their defaults, so a test about counters sets them itself.
HeroData Stats(float p_damage, float m_damage, float p_deffence = 0, float m_deffence = 0) {
    HeroData data;
    data.MaxHp = 100;
    data.PDamage = p_damage;
    data.MDamage = m_damage;
    data.PDeffence = p_deffence;
    data.MDeffence = m_deffence;
    return data;
}

// For damage and healing a coefficient is added on top of the attack: 20 with 0.5 gives 30. For
// buffs it multiplies alone: 5 with 0.5 gives 2.5.
Skilldata Skill(SKILL_TYPE type, float p_coefficient, float m_coefficient) {
    Skilldata skill;
    skill.Name = "Strike";
    skill.SkillType = type;
    skill.PDamage = p_coefficient;
    skill.MDamage = m_coefficient;
    return skill;
}

TEST(SkillEffect, DamageThroughDefenceTimesCounter) {
    HeroData attacker = Stats(20, 0);
    attacker.ATTACKYTYPE = HEROATTACKTYPE::NORMAL;
    HeroData target = Stats(0, 0, 100);
    target.DEFFENCETYPE = HERODEFFENCETYPE::MEDIUM;
    // The same stats serve as buffed and unbuffed, because this test has no buffs to tell apart.
    const SkillEffect e = GetTotalDamage(attacker, attacker, target, Skill(SKILL_TYPE::DAMAGE, 0.5f, 0));
    EXPECT_FLOAT_EQ(e.amount, 30);  // p = 30, P = 15, M = 0, x 2.0
    EXPECT_EQ(e.text.kind, DamageTextKind::Number);
    EXPECT_EQ(e.text.number, 30);
    EXPECT_EQ(e.text.colors, 2.0f);
    EXPECT_EQ(e.text.icon, 0);
    EXPECT_EQ(e.life_steal, 0);  // no steal, no heal and no "+" text
    EXPECT_FLOAT_EQ(e.print_damage, 30);
    EXPECT_FALSE(e.buff);
    EXPECT_FALSE(e.clear_buffs);
}

TEST(SkillEffect, DamageIconTellsWhichPartIsLarger) {
    struct Case {
        float p, m;
        int icon;
    };
    // Icon 0 means the physical part is larger and 1 the magic part. Equal parts give 2, also when
    // both are 0.
    const Case cases[] = {{10, 10, 2}, {12, 10, 0}, {10, 12, 1}, {0, 0, 2}};
    for (const Case& c : cases) {
        const HeroData attacker = Stats(c.p, c.m);
        EXPECT_EQ(GetTotalDamage(attacker, attacker, Stats(0, 0), Skill(SKILL_TYPE::DAMAGE, 0, 0)).text.icon,
                  c.icon)
            << c.p << "/" << c.m;
    }
}

TEST(SkillEffect, TargetsOwnPenetrationLowersItsDefence) {
    const HeroData attacker = Stats(50, 0);
    HeroData target = Stats(0, 0, 50);
    target.PCPen = 10;
    target.PPen = 0.5f;  // effective defence (50 - 10) x 0.5 = 20
    const SkillEffect e = GetTotalDamage(attacker, attacker, target, Skill(SKILL_TYPE::DAMAGE, 0.2f, 0));
    // 50 plus a fifth is 60. With 20 defence left the factor is 100 / 120, so 50 gets through.
    EXPECT_FLOAT_EQ(e.amount, 60 * 100.0f / 120);
}

TEST(SkillEffect, LifeStealHealsTheAttacker) {
    HeroData attacker = Stats(20, 0);
    attacker.HpSteal = 0.28f;
    const SkillEffect e = GetTotalDamage(attacker, attacker, Stats(0, 0), Skill(SKILL_TYPE::DAMAGE, 0.5f, 0));
    EXPECT_FLOAT_EQ(e.amount, 30);
    // The stolen life is a share of the damage and is not rounded: 30 x 0.28 = 8.4.
    EXPECT_FLOAT_EQ(e.life_steal, 30 * 0.28f);
}

TEST(SkillEffect, VeryLowDefenceGivesNoDamageAndStealsNothing) {
    // A defence of -60 would turn the factor negative; it stops at 0, so the hit does
    // no damage (shown as a miss) instead of healing, and nothing is stolen.
    HeroData attacker = Stats(20, 0);
    attacker.HpSteal = 0.5f;
    const SkillEffect e =
        GetTotalDamage(attacker, attacker, Stats(0, 0, -60), Skill(SKILL_TYPE::DAMAGE, 0, 0));
    EXPECT_EQ(e.amount, 0);
    EXPECT_EQ(e.text.number, 0);
    EXPECT_EQ(e.life_steal, 0);
}

TEST(SkillEffect, DamageNumberRoundsHalvesToEven) {
    // 12.5 is exact in a float, so this is a true tie; rounding halves up would give 13.
    const HeroData attacker = Stats(12.5f, 0);
    EXPECT_EQ(GetTotalDamage(attacker, attacker, Stats(0, 0), Skill(SKILL_TYPE::DAMAGE, 0, 0)).text.number,
              12);
    const HeroData tiny = Stats(0.4f, 0);
    EXPECT_EQ(GetTotalDamage(tiny, tiny, Stats(0, 0), Skill(SKILL_TYPE::DAMAGE, 0, 0)).text.number,
              0);  // "Miss"
}

TEST(SkillEffect, HealingIgnoresDefenceAndCounter) {
    HeroData caster = Stats(4, 20);
    caster.ATTACKYTYPE = HEROATTACKTYPE::MAGIC;
    // A defence of 500 would leave a sixth of the value, 6 instead of 36, if healing went through
    // it.
    HeroData target = Stats(0, 0, 500, 500);
    target.DEFFENCETYPE = HERODEFFENCETYPE::HEAVY;
    const SkillEffect e = GetTotalDamage(caster, caster, target, Skill(SKILL_TYPE::HEALING, 0.5f, 0.5f));
    // Healing is a negative amount, and the text number keeps that sign, while print_heal holds
    // the size as a positive number.
    EXPECT_FLOAT_EQ(e.amount, -36);  // 4 + 2 + 20 + 10
    EXPECT_EQ(e.text.kind, DamageTextKind::Number);
    EXPECT_EQ(e.text.number, -36);
    EXPECT_EQ(e.text.colors, 0);
    EXPECT_EQ(e.text.icon, 3);
    EXPECT_FLOAT_EQ(e.print_heal, 36);
    EXPECT_EQ(e.print_damage, 0);
    EXPECT_EQ(e.life_steal, 0);
}

TEST(SkillEffect, DamageOverTimePowerRoundsHalvesToEven) {
    struct Case {
        float attack;
        float power;
    };
    // Coefficient 0.5 on an undefended target: 2.5 -> 2, 3.5 -> 4, 4.5 -> 4.
    const Case cases[] = {{5, 2}, {7, 4}, {9, 4}, {3, 2}};
    // The poison is a BUFF skill whose buff type is DAMAGE. That type selects the path through
    // attack and defence instead of the plain stat buff.
    Skilldata poison = Skill(SKILL_TYPE::BUFF, 0.5f, 0);
    poison.Name = "Poisoning";
    poison.BuffType = HEROBUFF::DAMAGE;
    poison.BuffTurn = 10;
    for (const Case& c : cases) {
        const HeroData attacker = Stats(c.attack, 0);
        // The unbuffed stats are all zero here, so the power can come from the first argument
        // alone.
        const SkillEffect e = GetTotalDamage(attacker, Stats(0, 0), Stats(0, 0), poison);
        // The buff is optional and is dereferenced below, so the test has to stop here if it is
        // absent.
        ASSERT_TRUE(e.buff) << c.attack;
        EXPECT_EQ(*e.buff, (rules::BuffGrant{HEROBUFF::DAMAGE, 10, c.power})) << c.attack;
        EXPECT_EQ(e.print_buff_calc, e.buff);
        EXPECT_EQ(e.amount, 0);
        EXPECT_EQ(e.text.kind, DamageTextKind::Message);
        EXPECT_EQ(e.text.message, "Poisoning");
        EXPECT_EQ(e.text.icon, 6);
    }
}

TEST(SkillEffect, DamageOverTimeUsesBuffedAttackThroughDefenceWithoutCounter) {
    HeroData attacker = Stats(40, 20);  // totals with buffs
    attacker.ATTACKYTYPE = HEROATTACKTYPE::NORMAL;
    HeroData target = Stats(0, 0, 100, 0);
    target.DEFFENCETYPE = HERODEFFENCETYPE::MEDIUM;  // counter 2 would double it
    Skilldata poison = Skill(SKILL_TYPE::BUFF, 0.8f, 0.5f);
    poison.BuffType = HEROBUFF::DAMAGE;
    poison.BuffTurn = 10;
    // 40 x 0.8 = 32 through 100 defence = 16; 20 x 0.5 = 10 undefended: 26.
    const SkillEffect e = GetTotalDamage(attacker, Stats(1, 1), target, poison);
    ASSERT_TRUE(e.buff);
    // The unbuffed stats of 1 and 1 would give a power of about 1, and applying the counter would
    // give more than 26.
    EXPECT_EQ(e.buff->power, 26);
}

TEST(SkillEffect, OtherBuffsComeFromTheCastersStatsWithoutBuffs) {
    // Takes the real table record of slot 2. The lambda answers each text lookup with "Up", which
    // is why the message below is "Up".
    Skilldata defence =
        rules::GetSkillData(HEROTYPE::HUMAN_WARRIOR, 2, [](int) { return std::string("Up"); });
    // Buffed stats would lead to 2 x 80 = 160, so 31 proves that an active buff does not feed into
    // the next one. The target's defence of 9999 has no effect either.
    const HeroData buffed = Stats(80, 0);
    const HeroData none_buff = Stats(15.4f, 0);
    // 2 x 15.4 + 2 x 0 = 30.8 -> 31.
    const SkillEffect e = GetTotalDamage(buffed, none_buff, Stats(0, 0, 9999), defence);
    ASSERT_TRUE(e.buff);
    EXPECT_EQ(*e.buff, (rules::BuffGrant{HEROBUFF::ALLDEFFENCEUP, 10, 31}));
    EXPECT_EQ(e.print_buff_calc, e.buff);
    EXPECT_EQ(e.text.message, "Up");
    EXPECT_EQ(e.amount, 0);
}

TEST(SkillEffect, NegativeBuffPowerRoundsTowardEven) {
    Skilldata skill = Skill(SKILL_TYPE::BUFF, -0.5f, 0);
    skill.BuffType = HEROBUFF::PATTACKUP;
    skill.BuffTurn = 2;
    // The zero attack in the first argument would give 0. Rounding half away from zero would give
    // -3.
    const SkillEffect e = GetTotalDamage(Stats(0, 0), Stats(5, 0), Stats(0, 0), skill);
    ASSERT_TRUE(e.buff);
    EXPECT_EQ(e.buff->power, -2);  // -2.5 -> -2
}

TEST(SkillEffect, DebuffClearsAndShowsTheName) {
    Skilldata debuff = Skill(SKILL_TYPE::DEBUFF, 0, 0);
    debuff.Name = "Debuff";
    const SkillEffect e = GetTotalDamage(Stats(20, 20), Stats(20, 20), Stats(0, 0), debuff);
    // Clearing is reported as a flag for the caller to act on; the effect itself holds no list of
    // buffs.
    EXPECT_TRUE(e.clear_buffs);
    EXPECT_EQ(e.amount, 0);
    EXPECT_EQ(e.text.kind, DamageTextKind::Message);
    EXPECT_EQ(e.text.message, "Debuff");
    EXPECT_EQ(e.text.icon, 6);
    EXPECT_FALSE(e.buff);
}

TEST(SkillEffect, MoveAndUnknownTypesDoNothing) {
    // Coefficients of 1 double both attacks of 20, so a type wrongly handled as damage would show
    // up as 80 instead of 0.
    for (int type : {0, 5, 99, -1}) {
        const SkillEffect e =
            GetTotalDamage(Stats(20, 20), Stats(20, 20), Stats(0, 0), Skill(FromInt<SKILL_TYPE>(type), 1, 1));
        EXPECT_EQ(e.amount, 0) << type;
        EXPECT_EQ(e.text.kind, DamageTextKind::Empty) << type;
        EXPECT_FALSE(e.buff) << type;
        EXPECT_FALSE(e.clear_buffs) << type;
        EXPECT_FALSE(e.print_buff_calc) << type;
        EXPECT_EQ(e.print_damage, 0) << type;
        EXPECT_EQ(e.print_heal, 0) << type;
    }
}

}  // namespace
