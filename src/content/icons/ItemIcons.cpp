/*
 * Builds an item's icon from a table indexed by item number, where each entry pairs a ground
 * colour with a captureless lambda that paints the picture. DrawItemIcon makes a fresh square
 * canvas, lays the backdrop in the ground colour and then runs the entry's lambda over it. The
 * lambdas place motifs drawn in a local frame of -1..1 by giving a centre, a size and a turn in
 * degrees. Within a lambda, later calls lie over earlier ones, so glows come before the motif and
 * small accents after it.
 */
#include <array>

#include "content/icons/Backdrops.h"
#include "content/icons/IconSets.h"
#include "content/icons/Motifs.h"
#include "content/icons/Placing.h"

namespace icons {
namespace {

// The table's coordinates are laid out round this centre, as in a square 64 units wide.
constexpr Vec2 kMid{32.0f, 32.0f};
constexpr Vec4 kCopper = Hex(0xd08050);
constexpr Vec4 kSilver = Hex(0xdfe6ee);
constexpr Vec4 kMagicBlue = Hex(0x4a7aff);

// Sparkle's points reach 1 in its local frame, so size is roughly their reach on the icon. Call
// this after the main motif to keep the twinkle on top.
void Twinkle(Canvas& c, Vec2 at, float size = 5.0f) {
    Put(c, at, size, 0.0f, [](Canvas& k) { Sparkle(k, kWhite); });
}

// draw is a plain function pointer, so the lambdas cannot capture. Whatever they need must be a
// constant or come in through the canvas.
struct Item {
    Vec4 ground;
    void (*draw)(Canvas&);
};

// By item number, as the item's name says.
const std::array<Item, kItemIconCount> kItems = {{
    {Hex(0x5a1e1e),
     [](Canvas& c) {  // Health Belt
         Put(c, {32, 30}, 19, 0, [](Canvas& k) { Belt(k, kLeather); });
         // Placed after the belt so that the heart covers it.
         Put(c, {32, 37}, 4, 0, [](Canvas& k) { Heart(k, kBlood); });
     }},
    {Hex(0x1e3440),
     [](Canvas& c) {  // Giant's Belt
         Put(c, {32, 28}, 22, 0, [](Canvas& k) { Belt(k, Hex(0x3a2a2a), kSteel); });
         // The studs sit 18 units either side of x 32. They are drawn straight on the icon and not
         // in a motif's frame, so the outline is given as 0.8 instead of the default 0.075.
         for (float x : {14.0f, 50.0f})
             Solid(c, Circle({x, 36.0f}, 2.2f), kSteel, 0.8f);
     }},
    {Hex(0x2a2e3a), [](Canvas& c) { Put(c, kMid, 26, 45, [](Canvas& k) { Sword(k); }); }},  // HeroSword
    {Hex(0x22204a),
     [](Canvas& c) {  // LegendSword
         // The glow follows the same diagonal that the 45 degree turn gives the upright sword. If
         // the sword is moved or turned, this line has to follow.
         c.Glow(Line({18, 46}, {46, 18}, 6), 7, WithAlpha(Hex(0x7ad8ff), 0.6f));
         Put(c, kMid, 27, 45, [](Canvas& k) { Sword(k, Hex(0xb8f0ff), Hex(0xb060ff)); });
         Twinkle(c, {48, 14});
     }},
    {Hex(0x14305a), [](Canvas& c) { Put(c, kMid, 26, 35, [](Canvas& k) { Staff(k, kSky); }); }},  // ManaStaff
    {Hex(0x4a1a50),
     [](Canvas& c) {  // MagicStaff
         // The glow lies up and to the right, the way the 35 degree turn tips the staff.
         c.Glow(Circle({44, 18}, 8), 10, WithAlpha(Hex(0xff60e0), 0.6f));
         Put(c, kMid, 26, 35, [](Canvas& k) { Staff(k, Hex(0xff70e0)); });
         Twinkle(c, {14, 16});
         Twinkle(c, {50, 50}, 4);
     }},
    {Hex(0x3a2e22),
     [](Canvas& c) {  // Eye Axe
         Put(c, kMid, 25, -20, [](Canvas& k) { Axe(k); });
         // Placed on the icon and not inside the axe's frame, so the eye stays level while the axe
         // leans by 20 degrees.
         Put(c, {45, 22}, 7, 0, [](Canvas& k) { Eye(k, Hex(0xffa020)); });
     }},
    {Hex(0x1e3a4a),
     [](Canvas& c) {  // Ice Axe
         Put(c, kMid, 25, -20, [](Canvas& k) { Axe(k, Hex(0x9fe0ff)); });
         Put(c, {16, 48}, 8, 0, [](Canvas& k) { Snowflake(k, Hex(0xe0f8ff)); });
     }},
    {Hex(0x2e3238),
     [](Canvas& c) { Put(c, kMid, 25, 0, [](Canvas& k) { Armour(k, kSteel); }); }},  // Steel armor
    {Hex(0x2a2244),
     [](Canvas& c) {  // Magic armor
         c.Glow(Circle(kMid, 18), 8, WithAlpha(kArcane, 0.5f));
         Put(c, kMid, 25, 0, [](Canvas& k) { Armour(k, Hex(0xa890e0), Hex(0x60e0ff)); });
     }},
    {Hex(0x1e2244),
     [](Canvas& c) {  // Magic Cloak
         Put(c, kMid, 25, 0, [](Canvas& k) { Cloak(k, Hex(0x3a48c0), Hex(0x80e0ff)); });
         Twinkle(c, {20, 44}, 4);
         Twinkle(c, {44, 48}, 4);
     }},
    {Hex(0x3a3022),
     [](Canvas& c) { Put(c, kMid, 25, 0, [](Canvas& k) { Cloak(k, Hex(0xcdb896), kWood); }); }},
    {Hex(0x1e2a3a),
     [](Canvas& c) {  // Blue jacket
         Put(c, kMid, 25, 0, [](Canvas& k) { Jacket(k, Hex(0x2f6fd0), Hex(0xf0f0f0)); });
     }},
    {Hex(0x4a2a14),
     [](Canvas& c) {  // Jacket of the sun
         c.Glow(Circle({46, 16}, 5), 8, WithAlpha(kFireYellow, 0.7f));
         Put(c, {32, 34}, 24, 0, [](Canvas& k) { Jacket(k, Hex(0xf0a020), Hex(0xfff0a0)); });
         // Eight points replace the default four, and the sparkle goes over the jacket while the
         // glow at nearly the same spot stays under it.
         Put(c, {48, 14}, 9, 0, [](Canvas& k) { Sparkle(k, kFireYellow, 8); });
     }},
    {Hex(0x2e2e2e), [](Canvas& c) { Put(c, kMid, 27, 45, [](Canvas& k) { Spear(k); }); }},  // Sharp spear
    {Hex(0x26204a),
     [](Canvas& c) {  // Magic spear
         c.Glow(Circle({46, 18}, 6), 8, WithAlpha(kArcane, 0.7f));
         Put(c, kMid, 27, 45, [](Canvas& k) { Spear(k, Hex(0xc8a0ff)); });
     }},
    {Hex(0x2a3422),
     [](Canvas& c) {  // Arrow
         // Turns of 30 and 60 degrees lie 15 either side of the diagonal, so the arrows cross at
         // the shared centre with the second on top.
         Put(c, kMid, 25, 30, [](Canvas& k) { Arrow(k); });
         Put(c, kMid, 25, 60, [](Canvas& k) { Arrow(k, Hex(0x3a8ae0)); });
     }},
    {Hex(0x3a2c1e),
     [](Canvas& c) { Put(c, kMid, 25, 0, [](Canvas& k) { Crossbow(k); }); }},  // Wooden crossbow
    {Hex(0x2a1e3a),
     [](Canvas& c) {  // Magic bow
         // Zero degrees points right, so an arc centred at x 14 with radius 27 bulges out to x 41.
         c.Glow(Arc({14, 32}, 27, 3, -60, 60), 6, WithAlpha(kArcane, 0.6f));
         Put(c, kMid, 25, 0, [](Canvas& k) { Bow(k, Hex(0x8a5ad0)); });
     }},
    {Hex(0x2a2a30),
     [](Canvas& c) {  // Special crossbow
         Put(c, kMid, 25, 0, [](Canvas& k) { Crossbow(k, Hex(0x4a4a5a)); });
         Put(c, {32, 40}, 4, 0, [](Canvas& k) { Gem(k, kGold); });
     }},
    {Hex(0x3a2a20), [](Canvas& c) { Put(c, kMid, 22, 0, [](Canvas& k) { Ring(k, kCopper, kBlood); }); }},
    {Hex(0x202a3a), [](Canvas& c) { Put(c, kMid, 22, 0, [](Canvas& k) { Ring(k, kSilver, kMagicBlue); }); }},
    {Hex(0x2a3a22),
     [](Canvas& c) {  // Ring of Blessing
         c.Glow(Circle({32, 36}, 12), 8, WithAlpha(kHealGreen, 0.45f));
         Put(c, kMid, 22, 0, [](Canvas& k) { Ring(k, kGold, kHealGreen); });
         Twinkle(c, {48, 14});
     }},
    {Hex(0x4a4230),
     [](Canvas& c) {  // Tooth necklace
         Put(c, kMid, 25, 0, [](Canvas& k) { Necklace(k, Hex(0x8a5a3a), kBone); });
     }},
    {Hex(0x5a1420),
     [](Canvas& c) {  // Blood necklace
         c.Glow(Circle({32, 50}, 6), 8, WithAlpha(kBlood, 0.7f));
         Put(c, kMid, 25, 0, [](Canvas& k) { Necklace(k, kGold, kBlood); });
     }},
    {Hex(0x2a1e3a),
     [](Canvas& c) {  // Magic Gloves
         Put(c, kMid, 24, 0, [](Canvas& k) { Glove(k, Hex(0x7a4ad0), kGold); });
         Twinkle(c, {48, 16}, 4.5f);
     }},
    {Hex(0x2a2e34), [](Canvas& c) { Put(c, kMid, 24, 0, [](Canvas& k) { Glove(k, kSteel, kIron); }); }},
    {Hex(0x241e3e), [](Canvas& c) { Put(c, kMid, 24, 0, [](Canvas& k) { Helm(k, Hex(0x9a8ad8), kSky); }); }},
    {Hex(0x34262a), [](Canvas& c) { Put(c, kMid, 24, 0, [](Canvas& k) { Helm(k, kIron, kFireRed); }); }},
    {Hex(0x22342a),
     [](Canvas& c) {  // Health Helm
         Put(c, kMid, 24, 0, [](Canvas& k) { Helm(k, kSteel, kHealGreen); });
         Put(c, {48, 48}, 7, 0, [](Canvas& k) { Heart(k, kBlood); });
     }},
    {Hex(0x3a3020),
     [](Canvas& c) { Put(c, kMid, 24, 0, [](Canvas& k) { Helm(k, Hex(0xc08a4a), kFireYellow); }); }},
}};

}  // namespace

// Valid numbers run from 0 to kItemIconCount - 1. Any other number gives a plain grey backdrop and
// no error, and it is caught before the table is indexed because std::array's operator[] checks
// nothing.
Canvas DrawItemIcon(int item) {
    Canvas c(kIconPixels, kIconPixels);
    if (item < 0 || item >= kItemIconCount) {
        SlotBackdrop(c, Hex(0x333333));
        return c;
    }
    SlotBackdrop(c, kItems[static_cast<size_t>(item)].ground);
    // Each number needs its own entry: an initialiser list shorter than kItemIconCount still
    // compiles and leaves draw null in the remaining slots.
    kItems[static_cast<size_t>(item)].draw(c);
    return c;
}

}  // namespace icons
