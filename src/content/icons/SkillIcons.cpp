/*
 * Draws the square skill icons by number. DrawSkillIcon looks the number up in two tables:
 * kSkillPictures, whose functions paint a whole tile including its ground, and then kSpares, whose
 * entries hold the ground colour apart from the motif. Pictures are built back to front in a
 * 64-unit space with y pointing down: backdrop first, then motifs placed with Put, then any corner
 * arrow, so the order of the calls decides what covers what. No state is kept between calls; each
 * works on the canvas it is handed.
 */
#include <array>

#include "content/icons/Backdrops.h"
#include "content/icons/IconSets.h"
#include "content/icons/Motifs.h"
#include "content/icons/Placing.h"

namespace icons {
namespace {

// Grounds by what a skill does.
constexpr Vec4 kMelee = Hex(0x8c3a2c);
// Shared by AimedShot and BowShot, so a change here recolours both; kBlast and kStorm below also
// serve two pictures each.
constexpr Vec4 kRanged = Hex(0x4f6a2a);
constexpr Vec4 kFire = Hex(0xa8321a);
// Not called kArcane, because that would hide the motif colour of that name from Materials.h, and
// the orb in ArcaneStrike would silently take the colour of its own ground.
constexpr Vec4 kArcaneGround = Hex(0x55338f);
constexpr Vec4 kHealGround = Hex(0x2c8050);
constexpr Vec4 kGuard = Hex(0x2d5b94);
constexpr Vec4 kVenom = Hex(0x3f6a1c);
constexpr Vec4 kCurse = Hex(0x47285a);
constexpr Vec4 kBlast = Hex(0x8d561c);
constexpr Vec4 kStorm = Hex(0x233f7a);
constexpr Vec4 kRage = Hex(0x9a1626);
constexpr Vec4 kShadow = Hex(0x343848);

// Marks a picture as a raise with a green arrow in the lower right corner. Call it last, so that
// the arrow lies over the motifs. The lambda's `k` is the same canvas as `c`, handed back by Put
// while the local frame is in force, which is why ArrowSign can draw in -1..1.
void Up(Canvas& c) {
    Put(c, {50.0f, 48.0f}, 10.0f, 0.0f, [](Canvas& k) { ArrowSign(k, true, kHealGreen); });
}
// The counterpart of Up, at the same place and size but red and pointing down; it too has to come
// last.
void Down(Canvas& c) {
    Put(c, {50.0f, 48.0f}, 10.0f, 0.0f, [](Canvas& k) { ArrowSign(k, false, Hex(0xff4a3a)); });
}
// Draws one drop at each point, all of the same size and colour; an empty list draws nothing.
// Points are in canvas units, not in a motif's frame.
void Drips(Canvas& c, const Vec4& colour, std::initializer_list<Vec2> at, float size = 5.0f) {
    // Capturing `colour` by reference is fine because Put calls the lambda before it returns.
    for (const Vec2& p : at)
        Put(c, p, size, 0.0f, [&](Canvas& k) { Drop(k, colour); });
}

void Move(Canvas& c) {
    TileBackdrop(c, Hex(0x3a6f8e));
    Put(c, {34.0f, 33.0f}, 20.0f, 0.0f, [](Canvas& k) { Boot(k); });
}

void ArcaneStrike(Canvas& c) {  // a blow charged with magic
    TileBackdrop(c, kArcaneGround);
    // Three translucent trails meet at (32, 32), thinning as they go: from (14, 50) 4 thick, from
    // (17, 43) 3 thick and from (20, 36) 2 thick. The float counter is exact for such small whole
    // numbers, so the loop runs three times.
    for (float i = 0; i < 3; i += 1.0f)
        c.Fill(Line({14.0f + i * 3.0f, 50.0f - i * 7.0f}, {32.0f, 32.0f}, 4.0f - i),
               WithAlpha(Hex(0xd9c2ff), 0.7f));
    // The orb comes after the trails so that it lies over the end where they meet.
    Put(c, {38.0f, 27.0f}, 16.0f, 0.0f, [](Canvas& k) { Orb(k, kArcane); });
    Put(c, {38.0f, 27.0f}, 9.0f, 20.0f, [](Canvas& k) { Sparkle(k, kWhite); });
}

void Fireball(Canvas& c) {
    TileBackdrop(c, kFire);
    Put(c, {34.0f, 30.0f}, 25.0f, 45.0f, [](Canvas& k) { Flame(k); });
    // Given in canvas units, so it does not follow the flame's frame: it sits 6 left and 6 down of
    // the flame's centre, on the diagonal of the 45 degree turn. Move the flame or change its turn
    // and this has to be moved by hand.
    c.Glow(Circle({28.0f, 36.0f}, 6.0f), 6.0f, WithAlpha(kFireYellow, 0.8f));
}

void MagicUp(Canvas& c) {
    TileBackdrop(c, Hex(0x3d3aa0));
    Put(c, {28.0f, 32.0f}, 24.0f, 30.0f, [](Canvas& k) { Staff(k, kSky); });
    Up(c);
}

void Chop(Canvas& c) {
    TileBackdrop(c, kMelee);
    Put(c, {32.0f, 32.0f}, 24.0f, 0.0f, [](Canvas& k) { Slash(k, Hex(0xffd0a0)); });
    Put(c, {30.0f, 32.0f}, 23.0f, -30.0f, [](Canvas& k) { Axe(k); });
}

void AimedShot(Canvas& c) {
    TileBackdrop(c, kRanged);
    Put(c, {36.0f, 28.0f}, 19.0f, 0.0f, [](Canvas& k) { Target(k, Hex(0xff5a4a)); });
    Put(c, {30.0f, 34.0f}, 24.0f, 45.0f, [](Canvas& k) { Arrow(k); });
}

void Healing(Canvas& c) {
    TileBackdrop(c, kHealGround);
    Put(c, {32.0f, 33.0f}, 19.0f, 0.0f, [](Canvas& k) { HealCross(k); });
    Put(c, {48.0f, 15.0f}, 6.0f, 0.0f, [](Canvas& k) { Sparkle(k, kWhite); });
    Put(c, {15.0f, 48.0f}, 4.5f, 0.0f, [](Canvas& k) { Sparkle(k, kWhite); });
}

void Smash(Canvas& c) {
    TileBackdrop(c, kBlast);
    Put(c, {42.0f, 42.0f}, 15.0f, 0.0f, [](Canvas& k) { Sparkle(k, kFireYellow, 8); });
    Put(c, {27.0f, 27.0f}, 22.0f, -45.0f, [](Canvas& k) { Hammer(k); });
}

void GuardUp(Canvas& c) {
    TileBackdrop(c, kGuard);
    Put(c, {30.0f, 31.0f}, 21.0f, 0.0f, [](Canvas& k) { Shield(k, Hex(0x2f6fd0)); });
    Up(c);
}

void Poison(Canvas& c) {
    TileBackdrop(c, kVenom);
    Put(c, {29.0f, 30.0f}, 22.0f, 40.0f, [](Canvas& k) { Dagger(k, Hex(0xb5f08a)); });
    // Two calls because Drips takes one size for its whole list, and the second drop is smaller.
    Drips(c, kPoison, {{46.0f, 44.0f}}, 9.0f);
    Drips(c, kPoison, {{38.0f, 52.0f}}, 5.0f);
}

void PoisonCloud(Canvas& c) {
    TileBackdrop(c, Hex(0x2c5a3a));
    Put(c, {32.0f, 24.0f}, 22.0f, 0.0f, [](Canvas& k) { Cloud(k, Hex(0x9bd84a)); });
    Drips(c, kPoison, {{20.0f, 46.0f}, {32.0f, 52.0f}, {44.0f, 46.0f}}, 6.0f);
}

void ShockOrb(Canvas& c) {
    TileBackdrop(c, kStorm);
    Put(c, {32.0f, 32.0f}, 22.0f, 0.0f, [](Canvas& k) { Orb(k, kSky); });
    Put(c, {32.0f, 32.0f}, 13.0f, 0.0f, [](Canvas& k) { Bolt(k, Hex(0xfff6a0)); });
}

void HellFire(Canvas& c) {
    TileBackdrop(c, Hex(0x6e1410));
    // The side flames lean 15 degrees either way and are drawn first, so that the larger middle
    // one overlaps them.
    Put(c, {17.0f, 38.0f}, 13.0f, -15.0f, [](Canvas& k) { Flame(k); });
    Put(c, {47.0f, 38.0f}, 13.0f, 15.0f, [](Canvas& k) { Flame(k); });
    Put(c, {32.0f, 31.0f}, 23.0f, 0.0f,
        [](Canvas& k) { Flame(k, Hex(0xd0201a), kFireOrange, Hex(0xfff2b0)); });
}

void TwinAxes(Canvas& c) {
    TileBackdrop(c, Hex(0x7a2420));
    Put(c, {32.0f, 34.0f}, 22.0f, -35.0f, [](Canvas& k) { Axe(k); });
    // The second axe is mirrored as well as turned the opposite way, since a turn alone does not
    // flip a motif that differs from side to side. TwinDaggers does the same.
    Put(
        c, {32.0f, 34.0f}, 22.0f, 35.0f, [](Canvas& k) { Axe(k); }, true);
}

void Curse(Canvas& c) {
    TileBackdrop(c, kCurse);
    Put(c, {32.0f, 32.0f}, 27.0f, 0.0f, [](Canvas& k) { Swirl(k, Hex(0x9a5ad0)); });
    Put(c, {30.0f, 32.0f}, 16.0f, 0.0f, [](Canvas& k) { Skull(k, Hex(0xd8c8f0), Hex(0xb040ff)); });
    Down(c);
}

void MagicDown(Canvas& c) {
    TileBackdrop(c, Hex(0x5a2350));
    // Same staff placement as in MagicUp, so that the two read as a pair; the ground, the gem, the
    // stroke across the staff and the arrow tell them apart.
    Put(c, {28.0f, 32.0f}, 24.0f, 30.0f, [](Canvas& k) { Staff(k, Hex(0xff5ab0)); });
    c.Fill(Line({14.0f, 26.0f}, {40.0f, 40.0f}, 3.0f), WithAlpha(kInk, 0.85f));
    Down(c);
}

void WarCry(Canvas& c) {  // berserk for the whole group
    TileBackdrop(c, kRage);
    Put(c, {32.0f, 30.0f}, 27.0f, 0.0f,
        [](Canvas& k) { Flame(k, Hex(0xff3020), Hex(0xff7a30), Hex(0xffc060)); });
    Put(c, {32.0f, 34.0f}, 21.0f, -40.0f, [](Canvas& k) { Sword(k); });
    Put(c, {32.0f, 34.0f}, 21.0f, 40.0f, [](Canvas& k) { Sword(k); });
}

void BackStab(Canvas& c) {
    TileBackdrop(c, kShadow);
    // Angles grow clockwise from the right, so 200 to 340 passes over the top (270), from about
    // (13, 25) to about (51, 25). The arc has no thickness of its own; the stroke width of 4 is
    // what makes it visible.
    c.Stroke(Arc({32.0f, 32.0f}, 20.0f, 0.0f, 200.0f, 340.0f), 4.0f, WithAlpha(Hex(0xff6a5a), 0.9f));
    // Arrowhead at the right end of the arc, its points worked out by hand: they must be moved if
    // the arc's centre, radius or end angle changes.
    c.Fill(Polygon({{52.0f, 32.0f}, {46.0f, 20.0f}, {57.0f, 22.0f}}), Hex(0xff6a5a));
    // The dagger motif points up, so a turn of 200 degrees sets it 20 past straight down.
    Put(c, {30.0f, 36.0f}, 21.0f, 200.0f, [](Canvas& k) { Dagger(k); });
}

void Fury(Canvas& c) {  // berserk of one
    TileBackdrop(c, Hex(0x7a0f1c));
    Put(c, {32.0f, 34.0f}, 26.0f, 0.0f,
        [](Canvas& k) { Flame(k, Hex(0xc0101a), Hex(0xff4a20), Hex(0xffa040)); });
    Put(c, {32.0f, 32.0f}, 17.0f, 0.0f, [](Canvas& k) { Eye(k, Hex(0xff2a10)); });
}

void TwinDaggers(Canvas& c) {
    TileBackdrop(c, Hex(0x2f4a50));
    Put(c, {32.0f, 33.0f}, 22.0f, -35.0f, [](Canvas& k) { Dagger(k); });
    Put(
        c, {32.0f, 33.0f}, 22.0f, 35.0f, [](Canvas& k) { Dagger(k); }, true);
}

void Stab(Canvas& c) {
    TileBackdrop(c, Hex(0x4a3a5e));
    Put(c, {32.0f, 32.0f}, 22.0f, 90.0f, [](Canvas& k) { Slash(k, Hex(0xe0d0ff)); });
    Put(c, {30.0f, 34.0f}, 22.0f, 45.0f, [](Canvas& k) { Dagger(k); });
}

void PiercingLine(Canvas& c) {
    TileBackdrop(c, Hex(0x5a6a22));
    // Two upright hoops, stroked so that only their outlines show. Both are centred on y = 32, the
    // line along which the arrow then flies over them.
    for (float x : {22.0f, 38.0f})
        c.Stroke(Ellipse({x, 32.0f}, {4.0f, 13.0f}), 3.0f, Hex(0xe0d090));
    Put(c, {32.0f, 32.0f}, 26.0f, 90.0f, [](Canvas& k) { Arrow(k); });
}

void Volley(Canvas& c) {
    TileBackdrop(c, Hex(0x2f5f2c));
    // The upright arrow comes last in the list so that it lies on top of the two slanted ones.
    for (float deg : {-28.0f, 28.0f, 0.0f})
        Put(c, {32.0f, 36.0f}, 22.0f, deg, [](Canvas& k) { Arrow(k, Hex(0xf0f0f0)); });
}

void SwordSlash(Canvas& c) {
    TileBackdrop(c, Hex(0x7a3040));
    Put(c, {34.0f, 30.0f}, 26.0f, 0.0f, [](Canvas& k) { Slash(k, Hex(0xa0d0ff)); });
    Put(c, {30.0f, 34.0f}, 23.0f, 45.0f, [](Canvas& k) { Sword(k); });
}

void Cleave(Canvas& c) {  // a wide swing through a column
    TileBackdrop(c, Hex(0x80461c));
    // A band over the top of the swing, from 190 to 350 degrees, with its highest point near y =
    // 18. It is drawn before the sword to stay behind it.
    c.Glow(Arc({32.0f, 38.0f}, 20.0f, 5.0f, 190.0f, 350.0f), 4.0f, WithAlpha(Hex(0xffe0a0), 0.7f));
    Put(c, {32.0f, 36.0f}, 23.0f, -60.0f, [](Canvas& k) { Sword(k, Hex(0xd8d8d8), kIron); });
}

void WallOfShields(Canvas& c) {
    TileBackdrop(c, Hex(0x2a6a8a));
    Put(c, {20.0f, 36.0f}, 13.0f, -10.0f, [](Canvas& k) { Shield(k, Hex(0x2f6fd0)); });
    Put(c, {44.0f, 36.0f}, 13.0f, 10.0f, [](Canvas& k) { Shield(k, Hex(0x2f6fd0)); });
    // The middle shield is larger and drawn after the outer two, whose inner edges it overlaps.
    Put(c, {32.0f, 29.0f}, 16.0f, 0.0f, [](Canvas& k) { Shield(k, Hex(0x3c86f0), kGold); });
    Up(c);
}

void Lightning(Canvas& c) {
    TileBackdrop(c, kStorm);
    Put(c, {32.0f, 32.0f}, 26.0f, 0.0f, [](Canvas& k) { Bolt(k); });
}

void SuperBomb(Canvas& c) {
    TileBackdrop(c, Hex(0x9a3010));
    // Back to front: a ten-pointed burst nearly filling the tile, the bomb over it, and a small
    // skull on the bomb's body.
    Put(c, {32.0f, 32.0f}, 29.0f, 0.0f, [](Canvas& k) { Sparkle(k, kFireOrange, 10); });
    Put(c, {30.0f, 34.0f}, 21.0f, 0.0f, [](Canvas& k) { Bomb(k); });
    Put(c, {28.0f, 38.0f}, 7.0f, 0.0f, [](Canvas& k) { Skull(k); });
}

void Bombs(Canvas& c) {
    TileBackdrop(c, kBlast);
    Put(c, {19.0f, 42.0f}, 12.0f, -10.0f, [](Canvas& k) { Bomb(k); });
    Put(c, {45.0f, 42.0f}, 12.0f, 10.0f, [](Canvas& k) { Bomb(k); });
    Put(c, {32.0f, 24.0f}, 13.0f, 0.0f, [](Canvas& k) { Bomb(k); });
}

void BowShot(Canvas& c) {
    TileBackdrop(c, kRanged);
    Put(c, {26.0f, 32.0f}, 25.0f, 0.0f, [](Canvas& k) { Bow(k); });
    Put(c, {34.0f, 32.0f}, 24.0f, 90.0f, [](Canvas& k) { Arrow(k); });
}

void ArmourPiercer(Canvas& c) {
    TileBackdrop(c, Hex(0x6a5424));
    Put(c, {38.0f, 26.0f}, 14.0f, 0.0f, [](Canvas& k) { Shield(k, Hex(0x8a8a8a)); });
    Put(c, {30.0f, 34.0f}, 26.0f, 45.0f, [](Canvas& k) { Arrow(k, Hex(0xffd040)); });
    // Two parallel streaks, (8, 46) to (16, 38) and the same moved by 6 both ways, (14, 52) to
    // (22, 44). They run along the same 45 degree slant as the arrow, so its turn and these points
    // belong together.
    for (float d : {0.0f, 6.0f})
        c.Fill(Line({8.0f + d, 46.0f + d}, {16.0f + d, 38.0f + d}, 2.0f), WithAlpha(kWhite, 0.7f));
}

void DoubleShot(Canvas& c) {
    TileBackdrop(c, Hex(0x2c6a5a));
    Put(c, {26.0f, 38.0f}, 20.0f, 45.0f, [](Canvas& k) { Arrow(k); });
    Put(c, {38.0f, 26.0f}, 20.0f, 45.0f, [](Canvas& k) { Arrow(k); });
}

void VenomBlade(Canvas& c) {
    TileBackdrop(c, Hex(0x2d4a20));
    Put(c, {30.0f, 32.0f}, 25.0f, 45.0f, [](Canvas& k) { Sword(k, Hex(0x9be05a), kIron); });
    Drips(c, kPoison, {{40.0f, 40.0f}, {48.0f, 50.0f}}, 5.5f);
}

// Pictures of numbers no skill uses yet: each a motif of its own on its own ground.
struct Spare {
    int number;
    // Painted by DrawSkillIcon before `draw` is called, so `draw` adds only the motif and must not
    // lay a backdrop, unlike the functions in kSkillPictures.
    Vec4 ground;
    // A plain function pointer: the lambdas in the table convert to it only as long as they
    // capture nothing.
    void (*draw)(Canvas&);
};

// The size is written out, so it has to change with the entries. Too many will not compile, while
// too few leave entries at the end with number 0 and a null `draw`.
const std::array<Spare, 27> kSpares = {{
    {3, Hex(0x2a6a9a),
     [](Canvas& c) {
         Put(c, {32, 32}, 24, 0, [](Canvas& k) { Snowflake(k, Hex(0xd8f4ff)); });
     }},
    {4, Hex(0x1f5a8a),
     [](Canvas& c) {
         Put(c, {32, 32}, 22, 0, [](Canvas& k) { Drop(k, Hex(0x5ab0ff)); });
     }},
    {7, Hex(0x6a5a3a),
     [](Canvas& c) {
         Put(c, {32, 34}, 22, 0, [](Canvas& k) { Rock(k, Hex(0xa08a6a)); });
     }},
    {8, Hex(0x3a6a2a),
     [](Canvas& c) {
         Put(c, {32, 32}, 24, 30, [](Canvas& k) { Leaf(k, Hex(0x8ad04a)); });
     }},
    {9, Hex(0x3a7a8a),
     [](Canvas& c) {
         Put(c, {32, 32}, 24, 0, [](Canvas& k) { Swirl(k, Hex(0xc0f0ff)); });
     }},
    {19, Hex(0x6a3a2a),
     [](Canvas& c) {
         Put(c, {32, 32}, 26, 45, [](Canvas& k) { Spear(k); });
     }},
    {20, Hex(0xa08020),
     [](Canvas& c) {
         Put(c, {32, 32}, 24, 0, [](Canvas& k) { Sparkle(k, Hex(0xfff0a0), 8); });
     }},
    {22, Hex(0x3a4a5a),
     [](Canvas& c) {
         Put(c, {32, 32}, 21, 0, [](Canvas& k) { Skull(k, kBone, Hex(0x40e0ff)); });
     }},
    {23, Hex(0x6a1a3a),
     [](Canvas& c) {
         Put(c, {32, 32}, 20, 0, [](Canvas& k) { Heart(k, kBlood); });
     }},
    {24, Hex(0x7a6a1a),
     [](Canvas& c) {
         // Three stars in an arch, at (18, 36), (32, 24) and (46, 36).
         for (int i = 0; i < 3; ++i)
             Put(c, {18.0f + 14.0f * static_cast<float>(i), i == 1 ? 24.0f : 36.0f}, 9, 0,
                 [](Canvas& k) { Sparkle(k, kFireYellow, 5); });
     }},
    {29, Hex(0x8a6a1a),
     [](Canvas& c) {
         Put(c, {32, 32}, 23, 30, [](Canvas& k) { Hammer(k, kGold); });
     }},
    {30, Hex(0x1a3a7a),
     [](Canvas& c) {
         Put(c, {32, 32}, 24, 0, [](Canvas& k) { Flame(k, Hex(0x2050ff), Hex(0x40a0ff), Hex(0xc0f0ff)); });
     }},
    {31, Hex(0x2a2f4a),
     [](Canvas& c) {
         Put(c, {32, 24}, 20, 0, [](Canvas& k) { Cloud(k, Hex(0x8a90a8)); });
         // The bolt's frame starts at y = 34 and the cloud's ends at 44, so the bolt is drawn
         // second to come out in front of the cloud.
         Put(c, {34, 46}, 12, 0, [](Canvas& k) { Bolt(k); });
     }},
    {33, Hex(0x5a4a2a),
     [](Canvas& c) {
         Put(c, {32, 32}, 25, 0, [](Canvas& k) { Crossbow(k); });
     }},
    {34, Hex(0x4a8ab0),
     [](Canvas& c) {
         Put(c, {36, 32}, 24, 0, [](Canvas& k) { Wing(k, kWhite); });
     }},
    {35, Hex(0x4a2a7a),
     [](Canvas& c) {
         Put(c, {32, 32}, 24, 0, [](Canvas& k) { Eye(k, kArcane); });
     }},
    {37, Hex(0x1a6a6a),
     [](Canvas& c) {
         Put(c, {32, 32}, 22, 0, [](Canvas& k) { Gem(k, Hex(0x40f0d0)); });
     }},
    {38, Hex(0x6a4a2a),
     [](Canvas& c) {
         Put(c, {32, 32}, 24, 0, [](Canvas& k) { Scroll(k); });
     }},
    {51, Hex(0x7a5a10),
     [](Canvas& c) {
         Put(c, {32, 34}, 24, 0, [](Canvas& k) { Crown(k, kGold, kBlood); });
     }},
    {52, Hex(0x1a5a2a),
     [](Canvas& c) {
         Put(c, {32, 32}, 22, 0, [](Canvas& k) { Orb(k, kPoison); });
     }},
    {53, Hex(0x6a2020),
     [](Canvas& c) {
         Put(c, {32, 32}, 23, 0, [](Canvas& k) { Shield(k, kBlood, kGold); });
     }},
    {54, Hex(0x2a2a3a),
     [](Canvas& c) {
         Put(c, {30, 32}, 26, 0, [](Canvas& k) { Bow(k, Hex(0x4a3a5a)); });
     }},
    {55, Hex(0x1a4a1a),
     [](Canvas& c) {
         Put(c, {32, 32}, 24, 0, [](Canvas& k) { Flame(k, Hex(0x20a020), Hex(0x60e040), Hex(0xd0ffa0)); });
     }},
    {56, Hex(0x8a6a20),
     [](Canvas& c) {
         Put(c, {32, 32}, 26, 45, [](Canvas& k) { Sword(k, kGold, kBlood); });
     }},
    {57, Hex(0x3a2a2a),
     [](Canvas& c) {
         Put(c, {30, 32}, 24, 20, [](Canvas& k) { Axe(k, Hex(0x5a5a6a)); });
     }},
    {58, Hex(0x5a2a7a),
     [](Canvas& c) {
         Put(c, {32, 32}, 24, 15, [](Canvas& k) { Snowflake(k, Hex(0xe0b0ff)); });
     }},
    {59, Hex(0x7a6a2a),
     [](Canvas& c) {
         Put(c, {32, 32}, 22, 0, [](Canvas& k) { Boot(k, kGold); });
     }},
}};

// The skills that have a picture of their own, by icon number.
struct SkillPicture {
    int number;
    // Paints the complete tile, ground included, on a fresh canvas.
    void (*draw)(Canvas&);
};

// The array size is deduced, so an entry can be added without touching a count. These 33 numbers
// and the 27 in kSpares do not overlap and together cover 0 to 59, which is kSkillIconCount;
// raising that count calls for new entries here or there.
constexpr std::array kSkillPictures{
    SkillPicture{0, Move},           SkillPicture{1, ArcaneStrike},   SkillPicture{2, Fireball},
    SkillPicture{5, MagicUp},        SkillPicture{6, Chop},           SkillPicture{10, AimedShot},
    SkillPicture{11, Healing},       SkillPicture{12, Smash},         SkillPicture{13, GuardUp},
    SkillPicture{14, Poison},        SkillPicture{15, PoisonCloud},   SkillPicture{16, ShockOrb},
    SkillPicture{17, HellFire},      SkillPicture{18, TwinAxes},      SkillPicture{21, Curse},
    SkillPicture{25, MagicDown},     SkillPicture{26, WarCry},        SkillPicture{27, BackStab},
    SkillPicture{28, Fury},          SkillPicture{32, TwinDaggers},   SkillPicture{36, Stab},
    SkillPicture{39, PiercingLine},  SkillPicture{40, Volley},        SkillPicture{41, SwordSlash},
    SkillPicture{42, Cleave},        SkillPicture{43, WallOfShields}, SkillPicture{44, Lightning},
    SkillPicture{45, SuperBomb},     SkillPicture{46, Bombs},         SkillPicture{47, BowShot},
    SkillPicture{48, ArmourPiercer}, SkillPicture{49, DoubleShot},    SkillPicture{50, VenomBlade},
};

}  // namespace

// Searches both tables from front to back and stops at the first match. Number 31, for example, is
// not in kSkillPictures, so its ground comes from kSpares and its cloud and bolt go over that.
Canvas DrawSkillIcon(int number) {
    Canvas c(kIconPixels, kIconPixels);
    for (const SkillPicture& picture : kSkillPictures) {
        if (picture.number == number) {
            picture.draw(c);
            return c;
        }
    }
    // Reached only when the skill table has no entry, so a number given a picture there takes
    // precedence over a spare with the same number.
    for (const Spare& spare : kSpares) {
        if (spare.number != number) continue;
        TileBackdrop(c, spare.ground);
        spare.draw(c);
        return c;
    }
    // With the tables as they stand, only a number outside 0 to 59 gets here; it yields a plain
    // grey tile instead of an error.
    TileBackdrop(c, Hex(0x444444));
    return c;
}

}  // namespace icons
