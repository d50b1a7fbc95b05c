#pragma once

#include "battle/rules/BattleTypes.h"
#include "engine/core/math.h"

namespace models {

enum class Race { Human, Orc, Dwarf, Undead, Creep };

// What a hero holds, which decides how it strikes.
enum class Gear { SwordShield, Staff, Bow, TwoAxes, TwoDaggers, Bombs, IronFists };

// The three kinds of strike animation.
enum class StrikeFamily { Melee, Archer, Caster, Thrower };

enum class Headwear { None, Helmet, HornedHelmet, Hood, PointedHat, Goggles, Crown };
enum class Garment { Plate, Robe, Leather, Rags, Iron };

// The measures of a figure in world units, feet at y = 0.
struct Build {
    float leg = 0.82f;  // hip height
    float leg_radius = 0.11f;
    float hip_half = 0.13f;    // hip joints from the middle
    float torso = 0.62f;       // hips to shoulders
    float chest_half = 0.27f;  // half width at the shoulders
    float waist_half = 0.2f;
    float depth_half = 0.15f;
    float arm = 0.62f;  // shoulder to wrist
    float arm_radius = 0.075f;
    float head = 0.21f;  // head radius
    float neck = 0.06f;
    float hunch = 0.0f;  // degrees the chest leans forward
};

struct Palette {
    engine::Vec4 skin;
    engine::Vec4 cloth;  // main clothing or tabard
    engine::Vec4 trim;   // second clothing colour
    engine::Vec4 leather;
    engine::Vec4 metal;
    engine::Vec4 hair;
    engine::Vec4 glow;  // staff tops, eyes that shine
};

struct HeroLook {
    Race race = Race::Human;
    Gear gear = Gear::SwordShield;
    Headwear headwear = Headwear::None;
    Garment garment = Garment::Leather;
    Build build;
    Palette palette;
    bool glowing_eyes = false;
};

// The look of a playable kind (1..17); other values get the human warrior's.
HeroLook LookOf(HEROTYPE kind);

StrikeFamily FamilyOf(Gear gear);

}  // namespace models
