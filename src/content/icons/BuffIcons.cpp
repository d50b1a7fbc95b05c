#include <array>
#include <cmath>

#include "content/icons/Backdrops.h"
#include "content/icons/IconSets.h"
#include "content/icons/Motifs.h"
#include "content/icons/Placing.h"

namespace icons {
namespace {

// Arrow colours: green for up, red for down, whatever the rim says.
constexpr Vec4 kGain = Hex(0x3ee06a);
constexpr Vec4 kLoss = Hex(0xff4a3a);
constexpr Vec4 kRimUp = Hex(0xe8c050);    // a buff that helps its carrier
constexpr Vec4 kRimDown = Hex(0x9a9aa8);  // one that weakens it

// The default place is the lower right, clear of the motifs, whose default centres lie up and left
// of the middle.
void Sign(Canvas& c, bool up, Vec2 at = {48.0f, 47.0f}, float size = 11.0f) {
    Put(c, at, size, 0.0f, [up](Canvas& k) { ArrowSign(k, up, up ? kGain : kLoss); });
}

// Turned 45 degrees, so the sword lies diagonally across the badge.
void Blade(Canvas& c, Vec2 at = {29.0f, 31.0f}, float size = 19.0f) {
    Put(c, at, size, 45.0f, [](Canvas& k) { Sword(k); });
}
void Spell(Canvas& c, Vec2 at = {29.0f, 30.0f}, float size = 15.0f) {
    Put(c, at, size, 0.0f, [](Canvas& k) { Sparkle(k, Hex(0xd0a8ff), 5); });
}
void Guard(Canvas& c, const Vec4& face, Vec2 at = {29.0f, 31.0f}, float size = 17.0f) {
    Put(c, at, size, 0.0f, [&face](Canvas& k) { Shield(k, face); });
}

// The plain badge of a kind that has no picture of its own. Numbers in a row take
// hues far apart on the wheel (seven of them); numbers seven apart share a hue and
// differ in their mark.
void Plain(Canvas& c, int kind) {
    // Kind 16 gives 1, kind 17 gives 2. Kinds of zero or below share 0, and so the same badge.
    const int n = kind > 15 ? kind - 15 : 0;  // 0 for NONE, then 1.. for the kinds past the list
    // The step of 154.3 degrees is three sevenths of a circle, so seven numbers visit seven hues:
    // 0, 1, 2 and 3 give 20, 174.3, 328.6 and, after wrapping, 122.9.
    const float hue = std::fmod(static_cast<float>(n % 7) * 154.3f + 20.0f, 360.0f);
    BadgeBackdrop(c, Hsv(hue, 0.55f, 0.5f), kRimDown);
    // Same hue as the ground but paler and brighter, so the mark stands out from it.
    const Vec4 mark = Hsv(hue, 0.25f, 0.95f);
    const Vec2 mid{32.0f, 32.0f};
    // The mark changes every seven numbers: 0 to 6 get a ring, 7 to 13 a triangle. After 5 * 7 =
    // 35 numbers the pairs of hue and mark repeat.
    switch ((n / 7) % 5) {
        case 0:
            Solid(c, Ring(mid, 9.0f, 5.0f), mark, 1.2f);
            break;
        case 1:
            Solid(c, RegularPolygon(mid, 3, 13.0f), mark, 1.5f);
            break;
        case 2:
            Solid(c, RegularPolygon(mid, 4, 13.0f), mark, 1.5f);
            break;
        case 3:
            Solid(c, Star(mid, 5, 14.0f, 6.0f), mark, 1.5f);
            break;
        default:
            Solid(c, RegularPolygon(mid, 6, 12.0f), mark, 1.5f);
            break;
    }
}

// The pictures of the buff kinds 1..15, in the kinds' order.
constexpr std::array<void (*)(Canvas&), 15> kBuffPictures{
    // 1 HEAL: regains hit points every turn
    [](Canvas& c) {
        BadgeBackdrop(c, Hex(0x2a8a4a), kRimUp);
        Put(c, {32.0f, 32.0f}, 16.0f, 0.0f, [](Canvas& k) { HealCross(k); });
        c.Stroke(Arc({32.0f, 32.0f}, 21.0f, 0.0f, 200.0f, 320.0f), 2.5f, WithAlpha(kWhite, 0.8f));
    },
    // 2 SP
    [](Canvas& c) {
        BadgeBackdrop(c, Hex(0x2a4aa0), kRimUp);
        Put(c, {32.0f, 32.0f}, 19.0f, 0.0f, [](Canvas& k) { Bolt(k, Hex(0x8ad8ff)); });
    },
    // 3 DAMAGE: loses hit points every turn
    [](Canvas& c) {
        BadgeBackdrop(c, Hex(0x4a2a5a), kRimDown);
        Put(c, {32.0f, 31.0f}, 17.0f, 0.0f, [](Canvas& k) { Drop(k, kPoison); });
        Put(c, {32.0f, 36.0f}, 6.5f, 0.0f, [](Canvas& k) { Skull(k); });
    },
    // 4 PATTACKUP
    [](Canvas& c) {
        BadgeBackdrop(c, Hex(0x9a3020), kRimUp);
        Blade(c);
        Sign(c, true);
    },
    // 5 MATTACKUP
    [](Canvas& c) {
        BadgeBackdrop(c, Hex(0x5a30a0), kRimUp);
        Spell(c);
        Sign(c, true);
    },
    // 6 ALLATTACKUP
    [](Canvas& c) {
        BadgeBackdrop(c, Hex(0xa0602a), kRimUp);
        Blade(c, {26.0f, 33.0f}, 17.0f);
        Spell(c, {40.0f, 22.0f}, 10.0f);
        Sign(c, true);
    },
    // 7 PDEFFENCEUP
    [](Canvas& c) {
        BadgeBackdrop(c, Hex(0x2a5a9a), kRimUp);
        Guard(c, Hex(0x8a9aaa));
        Sign(c, true);
    },
    // 8 MDEFFENCEUP
    [](Canvas& c) {
        BadgeBackdrop(c, Hex(0x3a2a8a), kRimUp);
        Guard(c, kArcane);
        Sign(c, true);
    },
    // 9 ALLDEFFENCEUP
    [](Canvas& c) {
        BadgeBackdrop(c, Hex(0x1f7a7a), kRimUp);
        Guard(c, Hex(0x2f6fd0));
        Put(c, {29.0f, 30.0f}, 6.0f, 0.0f, [](Canvas& k) { Sparkle(k, kWhite, 4); });
        Sign(c, true);
    },
    // 10 PATTACKDOWN
    [](Canvas& c) {
        BadgeBackdrop(c, Hex(0x5a3a3a), kRimDown);
        Blade(c);
        Sign(c, false);
    },
    // 11 MATTACKDOWN
    [](Canvas& c) {
        BadgeBackdrop(c, Hex(0x3f3a5a), kRimDown);
        Spell(c);
        Sign(c, false);
    },
    // 12 ALLATTACKDOWN
    [](Canvas& c) {
        BadgeBackdrop(c, Hex(0x4a4a4a), kRimDown);
        Blade(c, {26.0f, 33.0f}, 17.0f);
        Spell(c, {40.0f, 22.0f}, 10.0f);
        Sign(c, false);
    },
    // 13 PDFDOWN_ATTACKUP: armour traded for strength
    [](Canvas& c) {
        BadgeBackdrop(c, Hex(0x8a2a2a), kRimUp);
        Guard(c, Hex(0x8a9aaa), {22.0f, 36.0f}, 12.0f);
        Blade(c, {36.0f, 26.0f}, 15.0f);
        Sign(c, true, {52.0f, 20.0f}, 8.0f);
        Sign(c, false, {14.0f, 50.0f}, 8.0f);
    },
    // 14 MDFDOWN_ATTACKUP
    [](Canvas& c) {
        BadgeBackdrop(c, Hex(0x6a2a7a), kRimUp);
        Guard(c, kArcane, {22.0f, 36.0f}, 12.0f);
        Spell(c, {38.0f, 25.0f}, 11.0f);
        Sign(c, true, {52.0f, 20.0f}, 8.0f);
        Sign(c, false, {14.0f, 50.0f}, 8.0f);
    },
    // 15 ALLDFDOWN_ATTACKUP: berserk
    [](Canvas& c) {
        BadgeBackdrop(c, Hex(0xa01020), kRimUp);
        Put(c, {32.0f, 31.0f}, 20.0f, 0.0f, [](Canvas& k) { Flame(k); });
        Put(c, {32.0f, 36.0f}, 9.0f, 0.0f, [](Canvas& k) { Skull(k, kBone, Hex(0xff3010)); });
    },
};

}  // namespace

Canvas DrawBuffIcon(int kind) {
    Canvas c(kIconPixels, kIconPixels);
    if (kind >= 1 && kind <= static_cast<int>(kBuffPictures.size())) {
        kBuffPictures[static_cast<size_t>(kind - 1)](c);
    } else {
        Plain(c, kind);
    }
    return c;
}

}  // namespace icons
