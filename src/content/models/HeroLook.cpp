/*
 * Turns a hero kind into the description its model is built from: race, gear, headwear, garment,
 * proportions and colours. LookOf picks one row per kind and passes it to Make, which derives
 * build, skin and eye glow from the race alone, so heroes of one race share them. HeroGear.cpp
 * then reads the gear to choose the hand meshes and tests race, garment and headwear to shape
 * them, so editing a row can change a staff's head as well as the clothes. FamilyOf separately
 * sorts gear into a style of strike.
 */
#include "content/models/HeroLook.h"

#include "content/models/MeshBuilder.h"

namespace models {

namespace {

Build BuildOf(Race race) {
    // Humans keep the defaults of Build, so changing those defaults changes the human figure and
    // no other race here.
    Build b;
    switch (race) {
        case Race::Human:
            break;
        case Race::Orc:  // broad and stooped
            // The values are positional and must follow the order of the fields in Build.
            // Inserting or reordering a field there would shift the numbers in all four lists,
            // possibly without a compile error, since they are all floats.
            b = {0.78f, 0.14f, 0.16f, 0.66f, 0.38f, 0.27f, 0.2f, 0.68f, 0.1f, 0.23f, 0.04f, 12.0f};
            break;
        case Race::Dwarf:  // short and wide
            b = {0.46f, 0.13f, 0.15f, 0.54f, 0.33f, 0.3f, 0.21f, 0.47f, 0.09f, 0.23f, 0.02f, 4.0f};
            break;
        case Race::Undead:  // thin, a little bent
            b = {0.84f, 0.06f, 0.11f, 0.6f, 0.22f, 0.12f, 0.1f, 0.64f, 0.045f, 0.19f, 0.07f, 7.0f};
            break;
        case Race::Creep:  // a walking iron block
            // The closing zeros are written out on purpose: left off, those fields could fall back
            // to the human defaults.
            b = {0.7f, 0.16f, 0.19f, 0.74f, 0.42f, 0.34f, 0.27f, 0.72f, 0.13f, 0.2f, 0.0f, 0.0f};
            break;
    }
    return b;
}

Vec4 SkinOf(Race race) {
    switch (race) {
        case Race::Human:
            return Rgb(0.93f, 0.74f, 0.6f);
        case Race::Orc:
            return Rgb(0.4f, 0.62f, 0.27f);
        case Race::Dwarf:
            return Rgb(0.9f, 0.67f, 0.54f);
        case Race::Undead:
            return Rgb(0.86f, 0.84f, 0.74f);
        case Race::Creep:
            return Rgb(0.42f, 0.44f, 0.47f);
    }
    // Reached when the value matches no enumerator; it repeats the human skin so the function
    // still returns a usable colour.
    return Rgb(0.93f, 0.74f, 0.6f);
}

// The palette is taken by value because its skin is overwritten here, leaving the caller's copy
// alone.
HeroLook Make(Race race, Gear gear, Headwear headwear, Garment garment, Palette palette) {
    HeroLook look;
    look.race = race;
    look.gear = gear;
    look.headwear = headwear;
    look.garment = garment;
    look.build = BuildOf(race);
    // Replaces whatever skin the caller passed. That is why the palettes in LookOf open with an
    // empty entry: a colour written there would be lost.
    palette.skin = SkinOf(race);
    look.palette = palette;
    // Follows from race, so a row in LookOf cannot switch it on or off.
    look.glowing_eyes = race == Race::Undead || race == Race::Creep;
    return look;
}

// Shared colours.
const Vec4 kSteel = Rgb(0.74f, 0.77f, 0.82f);
// Shared by several rows below, so a change to one of these recolours more than one hero.
const Vec4 kIron = Rgb(0.5f, 0.5f, 0.53f);
const Vec4 kDarkIron = Rgb(0.36f, 0.35f, 0.36f);
const Vec4 kBronze = Rgb(0.78f, 0.52f, 0.24f);
const Vec4 kGold = Rgb(0.92f, 0.74f, 0.3f);
const Vec4 kLeather = Rgb(0.46f, 0.3f, 0.17f);
const Vec4 kDarkLeather = Rgb(0.3f, 0.2f, 0.12f);
// HeroGear.cpp keeps its own constant with the same value for the skulls on staffs; to keep bone
// matching, change both.
const Vec4 kBone = Rgb(0.86f, 0.83f, 0.72f);
const Vec4 kRust = Rgb(0.5f, 0.38f, 0.3f);

}  // namespace

// Palette entries are positional, like those of the builds. After the empty skin come cloth, trim,
// leather and metal, the four that the hand gear draws from, then two more colours.
HeroLook LookOf(HEROTYPE kind) {
    using H = HEROTYPE;
    switch (kind) {
        // A robe with no headwear is the pair that Staff tests for the sun ring. Giving the cleric
        // a hat would turn the staff's head into the wizard's prongs.
        case H::HUMAN_CLERIC:
            return Make(Race::Human, Gear::Staff, Headwear::None, Garment::Robe,
                        {{},
                         Rgb(0.93f, 0.91f, 0.84f),
                         Rgb(0.25f, 0.42f, 0.82f),
                         kLeather,
                         kGold,
                         Rgb(0.45f, 0.3f, 0.18f),
                         Rgb(1.0f, 0.9f, 0.5f)});
        case H::HUMAN_ARCHER:
            return Make(Race::Human, Gear::Bow, Headwear::Hood, Garment::Leather,
                        {{},
                         Rgb(0.22f, 0.4f, 0.66f),
                         Rgb(0.28f, 0.5f, 0.32f),
                         kLeather,
                         kSteel,
                         Rgb(0.75f, 0.6f, 0.3f),
                         Rgb(0.7f, 0.9f, 1.0f)});
        // The hat sends Staff to its other human branch, with three prongs in the trim colour.
        case H::HUMAN_WIZARD:
            return Make(Race::Human, Gear::Staff, Headwear::PointedHat, Garment::Robe,
                        {{},
                         Rgb(0.16f, 0.22f, 0.62f),
                         Rgb(0.82f, 0.84f, 0.92f),
                         kLeather,
                         kSteel,
                         Rgb(0.88f, 0.88f, 0.9f),
                         Rgb(0.4f, 0.8f, 1.0f)});
        // Being an orc selects the plank shield, which takes its boards from the leather colour
        // and its bands from the metal, so the cloth colour does not show on it.
        case H::ORC_WARRIOR:
            return Make(Race::Orc, Gear::SwordShield, Headwear::HornedHelmet, Garment::Leather,
                        {{},
                         Rgb(0.52f, 0.24f, 0.14f),
                         kDarkLeather,
                         kLeather,
                         kDarkIron,
                         Rgb(0.1f, 0.08f, 0.06f),
                         Rgb(1.0f, 0.5f, 0.2f)});
        // Leather rather than a robe gives this staff the beast's skull and feathers.
        case H::ORC_SHAMAN:
            return Make(Race::Orc, Gear::Staff, Headwear::Crown, Garment::Leather,
                        {{},
                         Rgb(0.58f, 0.44f, 0.27f),
                         kBone,
                         kDarkLeather,
                         kBone,
                         Rgb(0.12f, 0.1f, 0.08f),
                         Rgb(0.5f, 1.0f, 0.4f)});
        // A bow uses just the leather colour, for its grip; the trim and metal here do not affect
        // the weapon.
        case H::ORC_SCOUT:
            return Make(Race::Orc, Gear::Bow, Headwear::None, Garment::Leather,
                        {{},
                         Rgb(0.36f, 0.26f, 0.16f),
                         Rgb(0.55f, 0.45f, 0.28f),
                         kDarkLeather,
                         kDarkIron,
                         Rgb(0.1f, 0.08f, 0.06f),
                         Rgb(1.0f, 0.6f, 0.3f)});
        // The robe is what separates this staff from the shaman's: it selects the forked branch.
        case H::ORC_WIZARD:
            return Make(Race::Orc, Gear::Staff, Headwear::Hood, Garment::Robe,
                        {{},
                         Rgb(0.5f, 0.12f, 0.1f),
                         Rgb(0.2f, 0.12f, 0.08f),
                         kDarkLeather,
                         kBone,
                         Rgb(0.1f, 0.08f, 0.06f),
                         Rgb(1.0f, 0.45f, 0.15f)});
        // Both hands get the same axe, with heads in this metal.
        case H::ORC_GLADIATOR:
            return Make(Race::Orc, Gear::TwoAxes, Headwear::None, Garment::Leather,
                        {{},
                         kLeather,
                         Rgb(0.62f, 0.14f, 0.12f),
                         kDarkLeather,
                         kIron,
                         Rgb(0.1f, 0.08f, 0.06f),
                         Rgb(1.0f, 0.5f, 0.2f)});
        // The metal colours both dagger blades and the trim their guards.
        case H::ORC_ASSASSIN:
            return Make(Race::Orc, Gear::TwoDaggers, Headwear::Hood, Garment::Leather,
                        {{},
                         Rgb(0.24f, 0.2f, 0.27f),
                         Rgb(0.4f, 0.14f, 0.16f),
                         kDarkLeather,
                         kSteel,
                         Rgb(0.1f, 0.08f, 0.06f),
                         Rgb(0.9f, 0.3f, 0.3f)});
        // Dwarf proportions carry into the gear: the blade is 0.55 long against a human's 0.72,
        // and the shield's radius 0.27 against 0.31.
        case H::DWARF_WARRIOR:
            return Make(Race::Dwarf, Gear::SwordShield, Headwear::Helmet, Garment::Plate,
                        {{},
                         Rgb(0.48f, 0.18f, 0.12f),
                         kBronze,
                         kLeather,
                         kIron,
                         Rgb(0.7f, 0.33f, 0.12f),
                         Rgb(1.0f, 0.8f, 0.4f)});
        // The bronze trim shows on the bomb as its band and cap; the bomb's body has a fixed
        // colour.
        case H::DWARF_ENGINEER:
            return Make(Race::Dwarf, Gear::Bombs, Headwear::Goggles, Garment::Leather,
                        {{},
                         Rgb(0.58f, 0.42f, 0.2f),
                         kBronze,
                         kLeather,
                         kIron,
                         Rgb(0.5f, 0.3f, 0.15f),
                         Rgb(1.0f, 0.7f, 0.25f)});
        // The race shortens the bow to 0.84 from tip to tip, against 1.12 for the others.
        case H::DWARF_ARCHER:
            return Make(Race::Dwarf, Gear::Bow, Headwear::Helmet, Garment::Leather,
                        {{},
                         Rgb(0.32f, 0.42f, 0.22f),
                         kBronze,
                         kLeather,
                         kBronze,
                         Rgb(0.82f, 0.6f, 0.3f),
                         Rgb(1.0f, 0.8f, 0.4f)});
        // Rust reaches the sword as well as the shield's rim, because undead blades take the
        // palette's metal.
        case H::UNDEAD_WARRIOR:
            return Make(Race::Undead, Gear::SwordShield, Headwear::Helmet, Garment::Rags,
                        {{},
                         Rgb(0.2f, 0.17f, 0.22f),
                         Rgb(0.3f, 0.26f, 0.24f),
                         kDarkLeather,
                         kRust,
                         Rgb(0.2f, 0.2f, 0.2f),
                         Rgb(0.35f, 1.0f, 0.75f)});
        // The race alone selects the skull staff; robe and hood play no part in that choice.
        case H::UNDEAD_NECRO:
            return Make(Race::Undead, Gear::Staff, Headwear::Hood, Garment::Robe,
                        {{},
                         Rgb(0.15f, 0.1f, 0.19f),
                         Rgb(0.42f, 0.2f, 0.55f),
                         kDarkLeather,
                         kBone,
                         Rgb(0.2f, 0.2f, 0.2f),
                         Rgb(0.72f, 0.35f, 1.0f)});
        case H::UNDEAD_ARCHER:
            return Make(Race::Undead, Gear::Bow, Headwear::Hood, Garment::Rags,
                        {{},
                         Rgb(0.22f, 0.24f, 0.2f),
                         Rgb(0.32f, 0.3f, 0.26f),
                         kDarkLeather,
                         kRust,
                         Rgb(0.2f, 0.2f, 0.2f),
                         Rgb(0.45f, 1.0f, 0.5f)});
        // Iron fists make both hand builders return null, so this look has no held meshes.
        case H::CREEP_MELEE:
            return Make(Race::Creep, Gear::IronFists, Headwear::None, Garment::Iron,
                        {{},
                         Rgb(0.4f, 0.42f, 0.45f),
                         Rgb(0.78f, 0.7f, 0.5f),
                         kDarkLeather,
                         Rgb(0.55f, 0.57f, 0.6f),
                         kDarkIron,
                         Rgb(1.0f, 0.32f, 0.12f)});
        case H::HUMAN_WARRIOR:
        // Any kind without a row gets the human warrior's look. A newly added hero type therefore
        // shows up as this figure rather than failing, which makes a forgotten row easy to miss.
        default:
            return Make(Race::Human, Gear::SwordShield, Headwear::Helmet, Garment::Plate,
                        {{},
                         Rgb(0.18f, 0.33f, 0.72f),
                         kGold,
                         kLeather,
                         kSteel,
                         Rgb(0.45f, 0.3f, 0.18f),
                         Rgb(0.8f, 0.9f, 1.0f)});
    }
}

// Looks at the gear alone, so heroes of different races with the same weapon share a family.
StrikeFamily FamilyOf(Gear gear) {
    switch (gear) {
        case Gear::Bow:
            return StrikeFamily::Archer;
        case Gear::Staff:
            return StrikeFamily::Caster;
        case Gear::Bombs:
            return StrikeFamily::Thrower;
        case Gear::SwordShield:
        case Gear::TwoAxes:
        case Gear::TwoDaggers:
        case Gear::IronFists:
            // These break to the shared return below, which also covers a value outside the
            // enumeration. With no default label, a compiler can warn when a new gear is not
            // listed.
            break;
    }
    return StrikeFamily::Melee;
}

}  // namespace models
