/*
 * Makes the effect templates that heroes deliver their skills with and picks one for a skill slot.
 * Both sides speak in HeroEffect numbers: MakeHeroEffectTemplates puts each template at its
 * number, and EffectForSkill returns the number that the strike animation's event carries.
 * Templates come in two forms, a burst on the spot and a missile that holds a burst as its landing
 * effect.
 */
#include "scenes/battle/HeroEffects.h"

#include <memory>
#include <string>

#include "battle/rules/ActionTiming.h"
#include "content/DestroyAfter.h"
#include "content/effects/EffectLooks.h"
#include "engine/core/game_object.h"
#include "heroes/ThrowMissile.h"
#include "heroes/tables/SkillTable.h"

namespace {

// The look is captured by value, because the recipe outlives this call.
engine::PrefabRef Burst(const std::string& name, EffectLook look) {
    return engine::MakePrefab(name, [look](engine::GameObject& root) {
        root.AddComponent<DestroyAfter>(1.0f);
        look(root);
    });
}

engine::PrefabRef Missile(const std::string& name, bool arcing, bool single, engine::PrefabRef landing,
                          EffectLook look) {
    return engine::MakePrefab(name, [arcing, single, landing, look](engine::GameObject& root) {
        auto& missile = root.AddComponent<ThrowMissile>();
        missile.ThrowType = arcing;
        missile.OneMissileType = single;
        missile.OneShotTime = rules::kSingleMissileOneShotSeconds;
        missile.MoveSpeed = rules::kMissileMoveSpeed;
        missile.SpeedRandAdd = rules::kMissileSpeedRandAdd;
        missile.HitEffect = landing;
        // The look runs last, on a root that already has its missile set up.
        look(root);
    });
}

bool IsArcher(HEROTYPE kind) {
    return kind == HEROTYPE::HUMAN_ARCHER || kind == HEROTYPE::ORC_SCOUT || kind == HEROTYPE::DWARF_ARCHER ||
           kind == HEROTYPE::UNDEAD_ARCHER;
}

}  // namespace

std::vector<engine::PrefabRef> MakeHeroEffectTemplates() {
    auto impact = Burst("Impact", ImpactLook());
    // Sized by Count and filled by index, so the order of the lines below is free, but a new
    // HeroEffect value needs its own line or its place stays an empty PrefabRef.
    std::vector<engine::PrefabRef> effects(static_cast<size_t>(HeroEffect::Count));
    effects[static_cast<size_t>(HeroEffect::Slash)] = Burst("Slash", SlashLook());
    effects[static_cast<size_t>(HeroEffect::Arrow)] = Missile("Arrow", true, false, impact, ArrowLook());
    effects[static_cast<size_t>(HeroEffect::Bomb)] =
        Missile("Bomb", true, false, Burst("Explosion", ExplosionLook(false)), BombLook(false));
    effects[static_cast<size_t>(HeroEffect::MagicBolt)] =
        Missile("MagicBolt", false, false, Burst("Spark", SparkLook()), BoltLook());
    effects[static_cast<size_t>(HeroEffect::Heal)] = Burst("HealGlow", HealLook());
    effects[static_cast<size_t>(HeroEffect::Buff)] = Burst("BuffGlow", BuffLook());
    effects[static_cast<size_t>(HeroEffect::BigBomb)] =
        Missile("BigBomb", true, true, Burst("BigExplosion", ExplosionLook(true)), BombLook(true));
    effects[static_cast<size_t>(HeroEffect::Debuff)] = Burst("DebuffGlow", DebuffLook());
    return effects;
}

HeroEffect EffectForSkill(HEROTYPE kind, int slot) {
    // No text of the skill is read here, so the text lookup can return empty strings.
    const Skilldata skill = rules::GetSkillData(kind, slot, [](int) { return std::string(); });
    switch (skill.SkillType) {
        case SKILL_TYPE::HEALING:
            return HeroEffect::Heal;
        case SKILL_TYPE::DEBUFF:
            return HeroEffect::Debuff;
        case SKILL_TYPE::BUFF:
            // Healing is tested first. Then the enemy floor gives a missile if the skill is thrown
            // (Arrow for ORC_SCOUT, MagicBolt for a kind that is no archer) and Slash if not;
            // another floor gives Buff.
            if (skill.BuffType == HEROBUFF::HEAL) return HeroEffect::Heal;
            if (skill.TargetFloor == TARGET_FLOOR::ENEMY_FLOOR && skill.Animtype == ANIM_TYPE::THROW)
                return IsArcher(kind) ? HeroEffect::Arrow : HeroEffect::MagicBolt;
            return skill.TargetFloor == TARGET_FLOOR::ENEMY_FLOOR ? HeroEffect::Slash : HeroEffect::Buff;
        default:
            break;
    }
    if (skill.Animtype != ANIM_TYPE::THROW) return HeroEffect::Slash;
    // Tested before the archer split, as this kind throws bombs: a CROSS target gives BigBomb, one
    // missile for several targets, and other targets give Bomb.
    if (kind == HEROTYPE::DWARF_ENGINEER)
        return skill.Targettype == TARGET_TYPE::CROSS ? HeroEffect::BigBomb : HeroEffect::Bomb;
    return IsArcher(kind) ? HeroEffect::Arrow : HeroEffect::MagicBolt;
}
