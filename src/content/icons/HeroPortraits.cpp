/*
 * Composes hero portraits in layers: a coloured ground in a gold frame, the figure, what it holds,
 * then the frame's rim again. A table holds one entry per hero number with the ground colour and
 * two drawing functions, and DrawHeroPortrait picks the entry and runs the layers in that order.
 * The figure is the rendered 3D model when there is one, with the table's flat drawing as the
 * fallback. Numbers outside the table get the empty floor picture instead.
 */
#include <array>

#include "content/icons/HeroFigure.h"
#include "content/icons/IconSets.h"
#include "content/icons/Motifs.h"
#include "content/icons/Placing.h"
#include "content/icons/PortraitParts.h"

namespace icons {
namespace {

// Grounds by race, so a team reads at a glance.
constexpr Vec4 kHumanGround = Hex(0x2c4c86);
constexpr Vec4 kOrcGround = Hex(0x5a3a1e);
constexpr Vec4 kDwarfGround = Hex(0x6a4a2a);
constexpr Vec4 kUndeadGround = Hex(0x2a2438);
constexpr Vec4 kCreepGround = Hex(0x3a3e44);

void Ground(Canvas& c, const Vec4& colour) {
    // The whole frame is filled with gold and then covered by a ground 2 units smaller on each
    // side (31.5 against 29.5), so the gold left showing is the frame.
    const Shape frame = RoundedRect({32.0f, 32.0f}, {31.5f, 31.5f}, 8.0f);
    c.Fill(frame, Paint::Linear({32.0f, 0.0f}, {32.0f, 64.0f}, Hex(0xf0d070), Hex(0x8a5a1a)));
    c.Fill(RoundedRect({32.0f, 32.0f}, {29.5f, 29.5f}, 6.5f),
           Paint::Radial({32.0f, 26.0f}, 42.0f, Shade(colour, 0.3f), Shade(colour, -0.6f)));
}

// The frame's rim again over the body, so shoulders end at the frame.
void Rim(Canvas& c) {
    // A 2.2 stroke centred at 30.5 covers 29.4 to 31.6, just over the 29.5 to 31.5 band that
    // Ground left gold. The gradient has the same end points and colours as there, so the two
    // match; change them together.
    c.Stroke(RoundedRect({32.0f, 32.0f}, {30.5f, 30.5f}, 7.2f), 2.2f,
             Paint::Linear({32.0f, 0.0f}, {32.0f, 64.0f}, Hex(0xf0d070), Hex(0x8a5a1a)));
    c.Stroke(RoundedRect({32.0f, 32.0f}, {31.5f, 31.5f}, 8.0f), 0.8f, kInk);
}

template <class Draw>
void Hold(Canvas& c, Vec2 at, float size, float deg, Draw&& draw) {
    Put(c, at, size, deg, std::forward<Draw>(draw));
}

// The shield goes low on the left and the sword low on the right, which keeps the face in the
// middle clear. The lambdas hold the colours by reference, so they must run before this function
// returns.
void SwordAndShield(Canvas& c, const Vec4& face, const Vec4& blade = kSteel) {
    Hold(c, {13.0f, 50.0f}, 11.0f, -10.0f, [&face](Canvas& k) { Shield(k, face); });
    Hold(c, {51.0f, 46.0f}, 14.0f, 20.0f, [&blade](Canvas& k) { Sword(k, blade); });
}

void EmptyFloor(Canvas& c) {
    // The roster's mark for a floor with no hero: a tile seen from above, a plus on it.
    c.Fill(RoundedRect({32.0f, 32.0f}, {30.0f, 30.0f}, 7.0f), WithAlpha(Hex(0x1a2230), 0.55f));
    for (int i = 0; i < 12; ++i) {
        // Twelve steps of 30 degrees make a dashed ring: each dash covers 16 degrees, from 6 to 22
        // in the first step, and leaves a gap of 14 before the next.
        const float from = 30.0f * static_cast<float>(i);
        c.Fill(Arc({32.0f, 32.0f}, 24.0f, 2.5f, from + 6.0f, from + 22.0f), WithAlpha(kWhite, 0.55f));
    }
    // The two bars are joined before filling because the paint is translucent. Filled one by one
    // at 0.7, their crossing would reach 1 - 0.3 * 0.3 = 0.91 and show as a brighter square.
    const Shape plus = Union(RoundedRect({32.0f, 32.0f}, {2.2f, 9.0f}, 1.5f),
                             RoundedRect({32.0f, 32.0f}, {9.0f, 2.2f}, 1.5f));
    c.Fill(plus, WithAlpha(kWhite, 0.7f));
}
// What each kind's portrait shows: its ground, the figure drawn flat (used when the
// kind has no model to render) and what it holds, drawn over the figure so that the
// class reads even at a small size.
struct Look {
    // Some entries use a race constant from above, others a shade of their own.
    Vec4 ground;
    // Plain function pointers: a lambda in the table converts to one only if it captures nothing,
    // so colours are written inside the bodies.
    void (*figure)(Canvas&);
    void (*held)(Canvas&);
};

// The order is the hero numbering shifted by one: number 5 reads index 4, the fifth entry.
// Inserting or swapping entries changes which hero gets which portrait. A new kind needs the array
// size and kHeroIconCount raised too, since the latter also counts number 0. With fewer entries
// than the size says, the code still compiles but the last ones hold null function pointers.
const std::array<Look, 17> kLooks = {{
    {kHumanGround,  // HUMAN_WARRIOR
     [](Canvas& c) {
         // The flat figures are built from the back forward: shoulders, then the head, then what
         // is worn on it.
         Shoulders(c, Hex(0x9aa6b8), Hex(0x2f5fb0));
         HumanHead(c, Hex(0x6a4020));
         KnightHelm(c, kSteel, Hex(0x2f6fd0));
     },
     [](Canvas& c) { SwordAndShield(c, Hex(0x2f6fd0)); }},
    {Hex(0x3a5a9a),  // HUMAN_CLERIC
     [](Canvas& c) {
         Shoulders(c, Hex(0xf0f0f0), kGold);
         HumanHead(c, Hex(0xb08040));
         Hood(c, Hex(0xf4f4f4), kGold);
     },
     [](Canvas& c) {
         Hold(c, {50.0f, 44.0f}, 17.0f, 10.0f, [](Canvas& k) { Staff(k, Hex(0xfff0a0)); });
         Hold(c, {14.0f, 52.0f}, 7.0f, 0.0f, [](Canvas& k) { HealCross(k, Hex(0xffe070)); });
     }},
    {Hex(0x2c5a6a),  // HUMAN_ARCHER
     [](Canvas& c) {
         Shoulders(c, Hex(0x3a6a3a), Hex(0xb08a40));
         HumanHead(c, Hex(0xd0a050));
         FeatherCap(c, Hex(0x2f7a3a), Hex(0xe04030));
     },
     [](Canvas& c) {
         // At size 16, one local unit to the right of x 50 is 66, beyond the canvas's 64. Held
         // things may run over the frame like this because Rim is drawn after them.
         Hold(c, {50.0f, 46.0f}, 16.0f, 0.0f, [](Canvas& k) { Bow(k); });
     }},
    {Hex(0x2a3a8a),  // HUMAN_WIZARD
     [](Canvas& c) {
         Shoulders(c, Hex(0x2f4fc0), kGold);
         HumanHead(c, Hex(0xd8d8d8));
         // The beard goes between head and hat, so it covers the face and the hat still lies on
         // top.
         WhiteBeard(c);
         WizardHat(c, Hex(0x2f4fc0), kGold);
     },
     [](Canvas& c) {
         Hold(c, {51.0f, 44.0f}, 17.0f, 10.0f, [](Canvas& k) { Staff(k, kArcane); });
     }},
    {kOrcGround,  // ORC_WARRIOR
     [](Canvas& c) {
         Shoulders(c, Hex(0x6a5040), kIron);
         OrcHead(c, Hex(0xffd040));
         HornedHelm(c, kIron, kBone);
     },
     [](Canvas& c) {
         // Placed like the shield in SwordAndShield, but called directly because this one passes a
         // second colour and is paired with an axe.
         Hold(c, {13.0f, 50.0f}, 11.0f, -10.0f, [](Canvas& k) { Shield(k, Hex(0x8a3a1a), kIron); });
         Hold(c, {50.0f, 45.0f}, 14.0f, 15.0f, [](Canvas& k) { Axe(k); });
     }},
    {Hex(0x4a4a1e),  // ORC_SHAMAN
     [](Canvas& c) {
         Shoulders(c, Hex(0x8a6a3a), Hex(0x40c0a0));
         OrcHead(c, Hex(0x80ffd0));
         BoneCrown(c);
     },
     [](Canvas& c) {
         Hold(c, {51.0f, 44.0f}, 17.0f, 10.0f, [](Canvas& k) { Staff(k, Hex(0x40e0a0)); });
     }},
    {Hex(0x4a3a22),  // ORC_SCOUT
     [](Canvas& c) {
         Shoulders(c, Hex(0x6a4a2a), Hex(0x3a2a1a));
         OrcHead(c, Hex(0xffe070));
         Hood(c, Hex(0x5a4a2a), Hex(0x3a2a1a));
     },
     [](Canvas& c) {
         Hold(c, {50.0f, 46.0f}, 16.0f, 0.0f, [](Canvas& k) { Bow(k, Hex(0x6a4a2a)); });
     }},
    {Hex(0x2a2a5a),  // ORC_WIZARD
     [](Canvas& c) {
         Shoulders(c, Hex(0x3a2a5a), Hex(0x5ab8ff));
         OrcHead(c, Hex(0x8ad8ff));
         Hood(c, Hex(0x3a2a6a), Hex(0x5ab8ff));
     },
     [](Canvas& c) {
         Hold(c, {51.0f, 44.0f}, 17.0f, 10.0f, [](Canvas& k) { Staff(k, kSky); });
         Hold(c, {14.0f, 50.0f}, 7.0f, 0.0f, [](Canvas& k) { Bolt(k); });
     }},
    {Hex(0x6a2a1e),  // ORC_GLADIATOR
     [](Canvas& c) {
         Shoulders(c, Hex(0x8a5a3a), kIron);
         OrcHead(c, Hex(0xff5030));
         Mohawk(c, Hex(0xd02a1a));
     },
     [](Canvas& c) {
         // The pair is symmetric about the middle: 13 and 51 are both 19 units from x 32, and the
         // turns are opposite.
         Hold(c, {13.0f, 46.0f}, 13.0f, -15.0f, [](Canvas& k) { Axe(k); });
         Hold(c, {51.0f, 46.0f}, 13.0f, 15.0f, [](Canvas& k) { Axe(k); });
     }},
    {Hex(0x2a2a2e),  // ORC_ASSASSIN
     [](Canvas& c) {
         Shoulders(c, Hex(0x2e2e36), Hex(0x6a1a1a));
         OrcHead(c, Hex(0xff3030));
         Mask(c, Hex(0x24242c));
     },
     [](Canvas& c) {
         Hold(c, {13.0f, 48.0f}, 11.0f, -25.0f, [](Canvas& k) { Dagger(k); });
         Hold(c, {51.0f, 48.0f}, 11.0f, 25.0f, [](Canvas& k) { Dagger(k); });
     }},
    {kDwarfGround,  // DWARF_WARRIOR
     [](Canvas& c) {
         Shoulders(c, kIron, kGold);
         DwarfHead(c, Hex(0x8a4a20));
         HornedHelm(c, kIron, Hex(0xe8e0c8));
     },
     [](Canvas& c) {
         Hold(c, {13.0f, 50.0f}, 11.0f, -10.0f, [](Canvas& k) { Shield(k, Hex(0x9a2a1a), kGold); });
         Hold(c, {51.0f, 45.0f}, 14.0f, 20.0f, [](Canvas& k) { Hammer(k); });
     }},
    {Hex(0x6a3a1a),  // DWARF_ENGINEER
     [](Canvas& c) {
         Shoulders(c, Hex(0x7a5a3a), Hex(0xc08a40));
         DwarfHead(c, Hex(0xd06a20));
         Goggles(c);
     },
     [](Canvas& c) {
         // The two bombs differ in size, 10 against 7, so the right one looks nearer.
         Hold(c, {50.0f, 50.0f}, 10.0f, 0.0f, [](Canvas& k) { Bomb(k); });
         Hold(c, {14.0f, 52.0f}, 7.0f, 0.0f, [](Canvas& k) { Bomb(k); });
     }},
    {Hex(0x4a5a2a),  // DWARF_ARCHER
     [](Canvas& c) {
         Shoulders(c, Hex(0x5a6a3a), kIron);
         DwarfHead(c, Hex(0xe0b050));
         FeatherCap(c, Hex(0x7a5a2a), Hex(0x4ab0e0));
     },
     [](Canvas& c) {
         Hold(c, {50.0f, 46.0f}, 14.0f, 15.0f, [](Canvas& k) { Crossbow(k); });
     }},
    {kUndeadGround,  // UNDEAD_WARRIOR
     [](Canvas& c) {
         Shoulders(c, Hex(0x5a5a60), Hex(0x8a2a2a));
         UndeadHead(c, Hex(0x40e0ff));
         KnightHelm(c, Hex(0x8a8478), Hex(0x6a1a1a));
     },
     [](Canvas& c) { SwordAndShield(c, Hex(0x5a3a3a), Hex(0xa8a090)); }},
    {Hex(0x2e1e3e),  // UNDEAD_NECRO
     [](Canvas& c) {
         Shoulders(c, Hex(0x3a1e4a), Hex(0x8a40c0));
         UndeadHead(c, Hex(0x60ff80));
         Hood(c, Hex(0x3a1e4a), Hex(0x8a40c0));
     },
     [](Canvas& c) {
         Hold(c, {51.0f, 44.0f}, 17.0f, 10.0f, [](Canvas& k) { Staff(k, Hex(0x60ff80)); });
     }},
    {Hex(0x262a34),  // UNDEAD_ARCHER
     [](Canvas& c) {
         Shoulders(c, Hex(0x4a4a44), Hex(0x6a6a5a));
         UndeadHead(c, Hex(0xffe040));
         Hood(c, Hex(0x5a5a50), Hex(0x3a3a34));
     },
     [](Canvas& c) {
         Hold(c, {50.0f, 46.0f}, 16.0f, 0.0f, [](Canvas& k) { Bow(k, Hex(0x5a4a3a)); });
     }},
    {kCreepGround,  // CREEP_MELEE
     [](Canvas& c) {
         Shoulders(c, Shade(kCreepIron, -0.1f), Hex(0xff8a20));
         CreepHead(c, Hex(0xff8a20));
     },
     [](Canvas& c) {
         Hold(c, {51.0f, 46.0f}, 14.0f, 20.0f, [](Canvas& k) { Sword(k, kIron, kIron); });
     }},
}};

}  // namespace

Canvas DrawHeroPortrait(int hero_type) {
    Canvas c(kLargeIconPixels, kLargeIconPixels);
    // Zero, negative numbers and numbers past the table all end here, so the subtraction and index
    // below stay in range. The upper limit follows the table's size, 17.
    if (hero_type < 1 || hero_type > static_cast<int>(kLooks.size())) {
        EmptyFloor(c);
        return c;
    }
    const Look& look = kLooks[static_cast<size_t>(hero_type - 1)];
    Ground(c, look.ground);
    // The flat figure is drawn only when the model render reports false. Either one goes over the
    // ground and under the held things.
    if (!DrawHeroFigure(c, hero_type)) look.figure(c);
    look.held(c);
    Rim(c);
    return c;
}

}  // namespace icons
