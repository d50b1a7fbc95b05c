/*
 * Turns a hero kind into the full description its figure is built from: race, gear, headwear,
 * garment, body measures, palette and whether the eyes glow. Two constant tables hold the data,
 * one row per kind and one per race; a kind's row names its race, and the race's row supplies the
 * build and skin that its kinds share. LookOf finds the kind's row by position, then its race by
 * search, and copies both into a HeroLook, so callers own the result. A compile-time check guards
 * the row order that the positional lookup relies on. FamilyOf separately reduces gear to a strike
 * animation family.
 */
#include "content/models/HeroLook.h"

#include "content/models/MeshBuilder.h"

#include <array>

namespace models {

namespace {

// A colour as the tables write it, opaque.
struct Colour {
    // Components run from 0 to 1. A plain aggregate like this can be written as a literal inside
    // the constexpr tables below.
    float r, g, b;
};

// Converts only when a look is assembled; the alpha of 1 comes from Rgb's default argument.
Vec4 Opaque(Colour c) {
    return Rgb(c.r, c.g, c.b);
}

// Shared colours.
constexpr Colour kSteel{0.74f, 0.77f, 0.82f};
constexpr Colour kIron{0.5f, 0.5f, 0.53f};
constexpr Colour kDarkIron{0.36f, 0.35f, 0.36f};
constexpr Colour kBronze{0.78f, 0.52f, 0.24f};
constexpr Colour kGold{0.92f, 0.74f, 0.3f};
constexpr Colour kLeather{0.46f, 0.3f, 0.17f};
constexpr Colour kDarkLeather{0.3f, 0.2f, 0.12f};
constexpr Colour kBone{0.86f, 0.83f, 0.72f};
constexpr Colour kRust{0.5f, 0.38f, 0.3f};

struct RaceLook {
    Race race;
    // Filled by position in the tables, and its twelve fields are all floats, so reordering
    // Build's fields would still compile while giving each race the wrong measures.
    Build build;
    Colour skin;
};

constexpr std::array kRaceLooks{
    RaceLook{Race::Human, {}, {0.93f, 0.74f, 0.6f}},
    // broad and stooped
    RaceLook{Race::Orc,
             {0.78f, 0.14f, 0.16f, 0.66f, 0.38f, 0.27f, 0.2f, 0.68f, 0.1f, 0.23f, 0.04f, 12.0f},
             {0.4f, 0.62f, 0.27f}},
    // short and wide
    RaceLook{Race::Dwarf,
             {0.46f, 0.13f, 0.15f, 0.54f, 0.33f, 0.3f, 0.21f, 0.47f, 0.09f, 0.23f, 0.02f, 4.0f},
             {0.9f, 0.67f, 0.54f}},
    // thin, a little bent
    RaceLook{Race::Undead,
             {0.84f, 0.06f, 0.11f, 0.6f, 0.22f, 0.12f, 0.1f, 0.64f, 0.045f, 0.19f, 0.07f, 7.0f},
             {0.86f, 0.84f, 0.74f}},
    // a walking iron block
    RaceLook{Race::Creep,
             {0.7f, 0.16f, 0.19f, 0.74f, 0.42f, 0.34f, 0.27f, 0.72f, 0.13f, 0.2f, 0.0f, 0.0f},
             {0.42f, 0.44f, 0.47f}},
};

// Each kind's gear and clothing; the colours are cloth, trim, leather, metal, hair and glow.
struct KindLook {
    HEROTYPE kind;
    Race race;
    Gear gear;
    Headwear headwear;
    Garment garment;
    // Read by index in LookOf, so the order matters. Skin is absent because it comes from the
    // race.
    std::array<Colour, 6> colours;
};

using H = HEROTYPE;

// Row i describes the kind whose value is i + 1. The first row also serves as the look for values
// outside the playable range.
constexpr std::array kKindLooks{
    KindLook{H::HUMAN_WARRIOR,
             Race::Human,
             Gear::SwordShield,
             Headwear::Helmet,
             Garment::Plate,
             {Colour{0.18f, 0.33f, 0.72f}, kGold, kLeather, kSteel, Colour{0.45f, 0.3f, 0.18f},
              Colour{0.8f, 0.9f, 1.0f}}},
    KindLook{H::HUMAN_CLERIC,
             Race::Human,
             Gear::Staff,
             Headwear::None,
             Garment::Robe,
             {Colour{0.93f, 0.91f, 0.84f}, Colour{0.25f, 0.42f, 0.82f}, kLeather, kGold,
              Colour{0.45f, 0.3f, 0.18f}, Colour{1.0f, 0.9f, 0.5f}}},
    KindLook{H::HUMAN_ARCHER,
             Race::Human,
             Gear::Bow,
             Headwear::Hood,
             Garment::Leather,
             {Colour{0.22f, 0.4f, 0.66f}, Colour{0.28f, 0.5f, 0.32f}, kLeather, kSteel,
              Colour{0.75f, 0.6f, 0.3f}, Colour{0.7f, 0.9f, 1.0f}}},
    KindLook{H::HUMAN_WIZARD,
             Race::Human,
             Gear::Staff,
             Headwear::PointedHat,
             Garment::Robe,
             {Colour{0.16f, 0.22f, 0.62f}, Colour{0.82f, 0.84f, 0.92f}, kLeather, kSteel,
              Colour{0.88f, 0.88f, 0.9f}, Colour{0.4f, 0.8f, 1.0f}}},
    KindLook{H::ORC_WARRIOR,
             Race::Orc,
             Gear::SwordShield,
             Headwear::HornedHelmet,
             Garment::Leather,
             {Colour{0.52f, 0.24f, 0.14f}, kDarkLeather, kLeather, kDarkIron, Colour{0.1f, 0.08f, 0.06f},
              Colour{1.0f, 0.5f, 0.2f}}},
    KindLook{H::ORC_SHAMAN,
             Race::Orc,
             Gear::Staff,
             Headwear::Crown,
             Garment::Leather,
             {Colour{0.58f, 0.44f, 0.27f}, kBone, kDarkLeather, kBone, Colour{0.12f, 0.1f, 0.08f},
              Colour{0.5f, 1.0f, 0.4f}}},
    KindLook{H::ORC_SCOUT,
             Race::Orc,
             Gear::Bow,
             Headwear::None,
             Garment::Leather,
             {Colour{0.36f, 0.26f, 0.16f}, Colour{0.55f, 0.45f, 0.28f}, kDarkLeather, kDarkIron,
              Colour{0.1f, 0.08f, 0.06f}, Colour{1.0f, 0.6f, 0.3f}}},
    KindLook{H::ORC_WIZARD,
             Race::Orc,
             Gear::Staff,
             Headwear::Hood,
             Garment::Robe,
             {Colour{0.5f, 0.12f, 0.1f}, Colour{0.2f, 0.12f, 0.08f}, kDarkLeather, kBone,
              Colour{0.1f, 0.08f, 0.06f}, Colour{1.0f, 0.45f, 0.15f}}},
    KindLook{H::ORC_GLADIATOR,
             Race::Orc,
             Gear::TwoAxes,
             Headwear::None,
             Garment::Leather,
             {kLeather, Colour{0.62f, 0.14f, 0.12f}, kDarkLeather, kIron, Colour{0.1f, 0.08f, 0.06f},
              Colour{1.0f, 0.5f, 0.2f}}},
    KindLook{H::ORC_ASSASSIN,
             Race::Orc,
             Gear::TwoDaggers,
             Headwear::Hood,
             Garment::Leather,
             {Colour{0.24f, 0.2f, 0.27f}, Colour{0.4f, 0.14f, 0.16f}, kDarkLeather, kSteel,
              Colour{0.1f, 0.08f, 0.06f}, Colour{0.9f, 0.3f, 0.3f}}},
    KindLook{H::DWARF_WARRIOR,
             Race::Dwarf,
             Gear::SwordShield,
             Headwear::Helmet,
             Garment::Plate,
             {Colour{0.48f, 0.18f, 0.12f}, kBronze, kLeather, kIron, Colour{0.7f, 0.33f, 0.12f},
              Colour{1.0f, 0.8f, 0.4f}}},
    KindLook{H::DWARF_ENGINEER,
             Race::Dwarf,
             Gear::Bombs,
             Headwear::Goggles,
             Garment::Leather,
             {Colour{0.58f, 0.42f, 0.2f}, kBronze, kLeather, kIron, Colour{0.5f, 0.3f, 0.15f},
              Colour{1.0f, 0.7f, 0.25f}}},
    KindLook{H::DWARF_ARCHER,
             Race::Dwarf,
             Gear::Bow,
             Headwear::Helmet,
             Garment::Leather,
             {Colour{0.32f, 0.42f, 0.22f}, kBronze, kLeather, kBronze, Colour{0.82f, 0.6f, 0.3f},
              Colour{1.0f, 0.8f, 0.4f}}},
    KindLook{H::UNDEAD_WARRIOR,
             Race::Undead,
             Gear::SwordShield,
             Headwear::Helmet,
             Garment::Rags,
             {Colour{0.2f, 0.17f, 0.22f}, Colour{0.3f, 0.26f, 0.24f}, kDarkLeather, kRust,
              Colour{0.2f, 0.2f, 0.2f}, Colour{0.35f, 1.0f, 0.75f}}},
    KindLook{H::UNDEAD_NECRO,
             Race::Undead,
             Gear::Staff,
             Headwear::Hood,
             Garment::Robe,
             {Colour{0.15f, 0.1f, 0.19f}, Colour{0.42f, 0.2f, 0.55f}, kDarkLeather, kBone,
              Colour{0.2f, 0.2f, 0.2f}, Colour{0.72f, 0.35f, 1.0f}}},
    KindLook{H::UNDEAD_ARCHER,
             Race::Undead,
             Gear::Bow,
             Headwear::Hood,
             Garment::Rags,
             {Colour{0.22f, 0.24f, 0.2f}, Colour{0.32f, 0.3f, 0.26f}, kDarkLeather, kRust,
              Colour{0.2f, 0.2f, 0.2f}, Colour{0.45f, 1.0f, 0.5f}}},
    KindLook{H::CREEP_MELEE,
             Race::Creep,
             Gear::IronFists,
             Headwear::None,
             Garment::Iron,
             {Colour{0.4f, 0.42f, 0.45f}, Colour{0.78f, 0.7f, 0.5f}, kDarkLeather, Colour{0.55f, 0.57f, 0.6f},
              kDarkIron, Colour{1.0f, 0.32f, 0.12f}}},
};

// Evaluated only at compile time, so a misplaced row stops the build instead of giving a hero
// another kind's look.
constexpr bool InKindOrder() {
    for (size_t i = 0; i < kKindLooks.size(); ++i) {
        // Kinds count from 1 and rows from 0. A swapped, repeated or skipped kind breaks the match
        // at its row.
        if (static_cast<size_t>(kKindLooks[i].kind) != i + 1) {
            return false;
        }
    }
    // The loop can't notice rows missing at the end, so the size is compared too: with 17 rows,
    // END has to be 18.
    return kKindLooks.size() == static_cast<size_t>(HEROTYPE::END) - 1;
}
static_assert(InKindOrder(), "one look per playable kind, in the kinds' order");

// Searches by value, so apart from the first row the order of the race table is free. The
// reference points into a constant table and stays valid for the whole run.
const RaceLook& RaceLookOf(Race race) {
    for (const RaceLook& r : kRaceLooks) {
        if (r.race == race) {
            return r;
        }
    }
    return kRaceLooks.front();
}

}  // namespace

HeroLook LookOf(HEROTYPE kind) {
    const int index = static_cast<int>(kind) - 1;
    // Kind 0 gives index -1 and kind 18 gives 17, one past the last row; both fail here and use
    // row 0. The signed index is what lets the lower bound catch values below 1.
    const bool playable = index >= 0 && index < static_cast<int>(kKindLooks.size());
    const KindLook& k = kKindLooks[static_cast<size_t>(playable ? index : 0)];
    const RaceLook& r = RaceLookOf(k.race);
    HeroLook look;
    look.race = k.race;
    look.gear = k.gear;
    look.headwear = k.headwear;
    look.garment = k.garment;
    look.build = r.build;
    // Follows Palette's field order: skin, cloth, trim, leather, metal, hair, glow. Skin comes
    // first, so each kind colour lands one place later, and colours[3] becomes the metal. All are
    // Vec4, so the compiler would accept a wrong order.
    look.palette = {Opaque(r.skin),       Opaque(k.colours[0]), Opaque(k.colours[1]), Opaque(k.colours[2]),
                    Opaque(k.colours[3]), Opaque(k.colours[4]), Opaque(k.colours[5])};
    // Decided by race alone, so a new undead or creep kind gets glowing eyes without an entry in
    // its row.
    look.glowing_eyes = k.race == Race::Undead || k.race == Race::Creep;
    return look;
}

// The switch has no default, which lets a compiler that checks enum switches point out a Gear
// value added later. Until it gets a case, such a value would strike as melee.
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
            break;
    }
    return StrikeFamily::Melee;
}

}  // namespace models
