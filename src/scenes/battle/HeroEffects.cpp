/*
 * Builds the effect prefabs that a hero kind delivers its skills with, and picks which of them a
 * skill slot uses. MakeHeroEffectTemplates joins looks shared by all kinds with sounds that depend
 * on the kind, in a vector indexed by HeroEffect; a missile carries a second prefab for its
 * landing. EffectForSkill reads the skill's data and returns a number that indexes the same
 * vector, so both functions and the family voice table depend on the enum's numbering.
 */
#include "scenes/battle/HeroEffects.h"

#include <array>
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

// The captures are copies, so the build function does not depend on the arguments of this call
// staying alive. The look runs last, on a root that already has its lifetime and sound components.
engine::PrefabRef Burst(const std::string& name, SOUNDNAME sound, EffectLook look) {
    return engine::MakePrefab(name, [sound, look](engine::GameObject& root) {
        root.AddComponent<DestroyAfter>(1.0f);
        AddSound(root, sound);
        look(root);
    });
}

// The landing is a complete prefab of its own, handed over as HitEffect, so its sound and look
// stay apart from the missile's. Unlike Burst, no DestroyAfter is added here.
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

// What an effect sounds like: where it appears (a strike, a glow, a missile's launch)
// and where a missile lands.
struct EffectVoice {
    SOUNDNAME appear = SOUNDNAME::NULL_;
    // Read for the four missile families; the other four are bursts and use the appear sound
    // alone.
    SOUNDNAME landing = SOUNDNAME::NULL_;
};

using S = SOUNDNAME;

// Each family's own sounds, in HeroEffect order.
constexpr std::array<EffectVoice, static_cast<size_t>(HeroEffect::Count)> kFamilyVoices = {{
    {S::HEAVYA, S::NULL_},          // Slash
    {S::FLYBYFASTA, S::WOODA},      // Arrow
    {S::FLYBYFASTB, S::EXPLOSION},  // Bomb
    {S::MAGIC, S::ENERGY},          // MagicBolt
    {S::HEAL, S::NULL_},            // Heal
    {S::MYSTIC, S::NULL_},          // Buff
    {S::ROCKET, S::ROCKB},          // BigBomb
    {S::SOUL, S::NULL_},            // Debuff
}};

// Kinds whose blows or spells sound their own way.
struct KindVoice {
    HEROTYPE kind;
    HeroEffect effect;
    EffectVoice voice;
};
// A row replaces both sounds of the family, so it must repeat one it wants to keep: ORC_SCOUT
// restates FLYBYFASTA and changes just the landing, from WOODA to WOODB. A kind may have several
// rows for different effects, as ORC_SHAMAN does; if a pair were repeated, the first row would
// win.
constexpr std::array kKindVoices = {
    KindVoice{HEROTYPE::HUMAN_WIZARD, HeroEffect::MagicBolt, {S::FROST, S::ICEA}},
    KindVoice{HEROTYPE::ORC_WIZARD, HeroEffect::MagicBolt, {S::FIREBALL, S::FIREFX}},
    KindVoice{HEROTYPE::ORC_SHAMAN, HeroEffect::MagicBolt, {S::LIGHTA, S::LIGHTB}},
    KindVoice{HEROTYPE::UNDEAD_NECRO, HeroEffect::MagicBolt, {S::SOUL, S::GLASSA}},
    KindVoice{HEROTYPE::HUMAN_CLERIC, HeroEffect::Heal, {S::HEALA, S::NULL_}},
    KindVoice{HEROTYPE::ORC_SHAMAN, HeroEffect::Heal, {S::WATERA, S::NULL_}},
    KindVoice{HEROTYPE::DWARF_WARRIOR, HeroEffect::Slash, {S::ROCKA, S::NULL_}},
    KindVoice{HEROTYPE::ORC_GLADIATOR, HeroEffect::Slash, {S::HEAVYB, S::NULL_}},
    KindVoice{HEROTYPE::ORC_ASSASSIN, HeroEffect::Slash, {S::WOODLIGHTA, S::NULL_}},
    KindVoice{HEROTYPE::UNDEAD_WARRIOR, HeroEffect::Slash, {S::WOODC, S::NULL_}},
    KindVoice{HEROTYPE::CREEP_MELEE, HeroEffect::Slash, {S::MUDA, S::NULL_}},
    KindVoice{HEROTYPE::ORC_SCOUT, HeroEffect::Arrow, {S::FLYBYFASTA, S::WOODB}},
    KindVoice{HEROTYPE::DWARF_ARCHER, HeroEffect::Arrow, {S::FLYBYFASTB, S::WOODLIGHTB}},
};

// HUMAN_WIZARD with MagicBolt finds its row and gets FROST and ICEA; with Heal it has no row and
// gets the family's HEAL. The effect must be below Count, because it indexes the family table
// directly.
EffectVoice VoiceFor(HEROTYPE kind, HeroEffect effect) {
    for (const KindVoice& v : kKindVoices)
        if (v.kind == kind && v.effect == effect) return v.voice;
    return kFamilyVoices[static_cast<size_t>(effect)];
}

bool IsArcher(HEROTYPE kind) {
    return kind == HEROTYPE::HUMAN_ARCHER || kind == HEROTYPE::ORC_SCOUT || kind == HEROTYPE::DWARF_ARCHER ||
           kind == HEROTYPE::UNDEAD_ARCHER;
}

}  // namespace

std::vector<engine::PrefabRef> MakeHeroEffectTemplates(HEROTYPE kind) {
    // Sized up front so that each effect is written at its own number, whatever the order of the
    // calls. A new HeroEffect value needs its own call here, or its place keeps a default
    // PrefabRef.
    std::vector<engine::PrefabRef> effects(static_cast<size_t>(HeroEffect::Count));
    auto set = [&effects](HeroEffect effect, engine::PrefabRef made) {
        effects[static_cast<size_t>(effect)] = std::move(made);
    };
    auto voice = [kind](HeroEffect effect) { return VoiceFor(kind, effect); };
    set(HeroEffect::Slash, Burst("Slash", voice(HeroEffect::Slash).appear, SlashLook()));
    set(HeroEffect::Arrow,
        Missile("Arrow", voice(HeroEffect::Arrow).appear, true, false,
                Burst("Impact", voice(HeroEffect::Arrow).landing, ImpactLook()), ArrowLook()));
    set(HeroEffect::Bomb,
        Missile("Bomb", voice(HeroEffect::Bomb).appear, true, false,
                Burst("Explosion", voice(HeroEffect::Bomb).landing, ExplosionLook(false)), BombLook(false)));
    set(HeroEffect::MagicBolt,
        Missile("MagicBolt", voice(HeroEffect::MagicBolt).appear, false, false,
                Burst("Spark", voice(HeroEffect::MagicBolt).landing, SparkLook()), BoltLook()));
    set(HeroEffect::Heal, Burst("HealGlow", voice(HeroEffect::Heal).appear, HealLook()));
    set(HeroEffect::Buff, Burst("BuffGlow", voice(HeroEffect::Buff).appear, BuffLook()));
    set(HeroEffect::BigBomb,
        Missile("BigBomb", voice(HeroEffect::BigBomb).appear, true, true,
                Burst("BigExplosion", voice(HeroEffect::BigBomb).landing, ExplosionLook(true)),
                BombLook(true)));
    set(HeroEffect::Debuff, Burst("DebuffGlow", voice(HeroEffect::Debuff).appear, DebuffLook()));
    return effects;
}

HeroEffect EffectForSkill(HEROTYPE kind, int slot) {
    // The choice below rests on type, target and animation fields, so the text lookup returns
    // empty strings.
    const Skilldata skill = rules::GetSkillData(kind, slot, [](int) { return std::string(); });
    switch (skill.SkillType) {
        case SKILL_TYPE::HEALING:
            return HeroEffect::Heal;
        case SKILL_TYPE::DEBUFF:
            return HeroEffect::Debuff;
        case SKILL_TYPE::BUFF:
            // Tested before the target floor, so a healing buff gets the heal glow whichever side
            // it is aimed at.
            if (skill.BuffType == HEROBUFF::HEAL) return HeroEffect::Heal;
            // A buff aimed at the enemy floor is shown as an attack: a missile when thrown, else a
            // Slash. DWARF_ENGINEER has no case of its own here, so its thrown buff would be a
            // MagicBolt, not a bomb.
            if (skill.TargetFloor == TARGET_FLOOR::ENEMY_FLOOR && skill.Animtype == ANIM_TYPE::THROW)
                return IsArcher(kind) ? HeroEffect::Arrow : HeroEffect::MagicBolt;
            return skill.TargetFloor == TARGET_FLOOR::ENEMY_FLOOR ? HeroEffect::Slash : HeroEffect::Buff;
        default:
            break;
    }
    // The remaining skill types are decided by animation first, then by kind. A thrown skill of
    // DWARF_ARCHER gives Arrow (1); one of DWARF_ENGINEER gives BigBomb (6) for a CROSS target and
    // Bomb (2) for other targets.
    if (skill.Animtype != ANIM_TYPE::THROW) return HeroEffect::Slash;
    if (kind == HEROTYPE::DWARF_ENGINEER)
        return skill.Targettype == TARGET_TYPE::CROSS ? HeroEffect::BigBomb : HeroEffect::Bomb;
    return IsArcher(kind) ? HeroEffect::Arrow : HeroEffect::MagicBolt;
}
