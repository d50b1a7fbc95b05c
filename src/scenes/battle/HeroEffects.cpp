#include "scenes/battle/HeroEffects.h"

#include <memory>
#include <string>

#include "audio/ObjPlay.h"
#include "battle/rules/ActionTiming.h"
#include "content/DestroyAfter.h"
#include "content/effects/EffectLooks.h"
#include "engine/core/game_object.h"
#include "heroes/ThrowMissile.h"
#include "heroes/tables/SkillTable.h"

namespace {

// Every effect sounds once where it appears: a strike or landing on its target, a
// missile at its launch.
void AddSound(engine::GameObject& root, SOUNDNAME sound) {
    root.AddComponent<ObjPlay>().soundtype = sound;
}

engine::PrefabRef Burst(const std::string& name, SOUNDNAME sound, EffectLook look) {
    return engine::MakePrefab(name, [sound, look](engine::GameObject& root) {
        root.AddComponent<DestroyAfter>(1.0f);
        AddSound(root, sound);
        look(root);
    });
}

engine::PrefabRef Missile(const std::string& name, SOUNDNAME launch, bool arcing, bool single,
                          engine::PrefabRef landing, EffectLook look) {
    return engine::MakePrefab(name, [launch, arcing, single, landing, look](engine::GameObject& root) {
        AddSound(root, launch);
        auto& missile = root.AddComponent<ThrowMissile>();
        missile.ThrowType = arcing;
        missile.OneMissileType = single;
        missile.OneShotTime = rules::kSingleMissileOneShotSeconds;
        missile.MoveSpeed = rules::kMissileMoveSpeed;
        missile.SpeedRandAdd = rules::kMissileSpeedRandAdd;
        missile.HitEffect = landing;
        look(root);
    });
}

bool IsArcher(HEROTYPE kind) {
    return kind == HEROTYPE::HUMAN_ARCHER || kind == HEROTYPE::ORC_SCOUT || kind == HEROTYPE::DWARF_ARCHER ||
           kind == HEROTYPE::UNDEAD_ARCHER;
}

}  // namespace

std::vector<engine::PrefabRef> MakeHeroEffectTemplates() {
    using S = SOUNDNAME;
    std::vector<engine::PrefabRef> effects(static_cast<size_t>(HeroEffect::Count));
    auto set = [&effects](HeroEffect effect, engine::PrefabRef made) {
        effects[static_cast<size_t>(effect)] = std::move(made);
    };
    set(HeroEffect::Slash, Burst("Slash", S::HEAVYA, SlashLook()));
    set(HeroEffect::Arrow,
        Missile("Arrow", S::FLYBYFASTA, true, false, Burst("Impact", S::WOODA, ImpactLook()), ArrowLook()));
    set(HeroEffect::Bomb, Missile("Bomb", S::FLYBYFASTB, true, false,
                                  Burst("Explosion", S::EXPLOSION, ExplosionLook(false)), BombLook(false)));
    set(HeroEffect::MagicBolt,
        Missile("MagicBolt", S::MAGIC, false, false, Burst("Spark", S::ENERGY, SparkLook()), BoltLook()));
    set(HeroEffect::Heal, Burst("HealGlow", S::HEAL, HealLook()));
    set(HeroEffect::Buff, Burst("BuffGlow", S::MYSTIC, BuffLook()));
    set(HeroEffect::BigBomb, Missile("BigBomb", S::ROCKET, true, true,
                                     Burst("BigExplosion", S::ROCKB, ExplosionLook(true)), BombLook(true)));
    set(HeroEffect::Debuff, Burst("DebuffGlow", S::SOUL, DebuffLook()));
    return effects;
}

HeroEffect EffectForSkill(HEROTYPE kind, int slot) {
    const Skilldata skill = rules::GetSkillData(kind, slot, [](int) { return std::string(); });
    switch (skill.SkillType) {
        case SKILL_TYPE::HEALING:
            return HeroEffect::Heal;
        case SKILL_TYPE::DEBUFF:
            return HeroEffect::Debuff;
        case SKILL_TYPE::BUFF:
            if (skill.BuffType == HEROBUFF::HEAL) return HeroEffect::Heal;
            if (skill.TargetFloor == TARGET_FLOOR::ENEMY_FLOOR && skill.Animtype == ANIM_TYPE::THROW)
                return IsArcher(kind) ? HeroEffect::Arrow : HeroEffect::MagicBolt;
            return skill.TargetFloor == TARGET_FLOOR::ENEMY_FLOOR ? HeroEffect::Slash : HeroEffect::Buff;
        default:
            break;
    }
    if (skill.Animtype != ANIM_TYPE::THROW) return HeroEffect::Slash;
    if (kind == HEROTYPE::DWARF_ENGINEER)
        return skill.Targettype == TARGET_TYPE::CROSS ? HeroEffect::BigBomb : HeroEffect::Bomb;
    return IsArcher(kind) ? HeroEffect::Arrow : HeroEffect::MagicBolt;
}
