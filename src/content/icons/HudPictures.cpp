/*
 * Draws the pictures of the battle display in code: the turn window and turn bar in either side's
 * colours, the empty slot and the damage icons. Each function makes its own canvas, paints it from
 * back to front and returns it, so the order of the calls decides what covers what. The two turn
 * pictures share the palette from Colours.
 */
#include "content/icons/Backdrops.h"
#include "content/icons/IconSets.h"
#include "content/icons/Motifs.h"
#include "content/icons/Placing.h"

namespace icons {
namespace {

struct TeamColours {
    Vec4 deep, bright, edge;
};
TeamColours Colours(bool player) {
    return player ? TeamColours{Hex(0x5a1012), Hex(0xd8382c), Hex(0xf0c050)}
                  : TeamColours{Hex(0x101c5a), Hex(0x3a7ae0), Hex(0xc8d8f0)};
}

}  // namespace

Canvas DrawTurnWindow(bool player) {
    const TeamColours t = Colours(player);
    // Spanning the width in units makes one unit one pixel, so the coordinates below are tied to
    // the canvas size.
    Canvas c(kTurnWindowWidth, kTurnWindowHeight, static_cast<float>(kTurnWindowWidth));
    const Vec2 mid{140.0f, 36.0f};
    // Three nested plates give the frame: half-widths of 139, 137 and 134 leave a 2-unit ink
    // outline and a 3-unit metal edge around the face.
    c.Fill(RoundedRect(mid, {139.0f, 35.0f}, 12.0f), WithAlpha(kInk, 0.9f));
    c.Fill(RoundedRect(mid, {137.0f, 33.0f}, 10.5f),
           Paint::Linear({0.0f, 0.0f}, {0.0f, 72.0f}, t.edge, Shade(t.edge, -0.5f)));
    // The extra stop falls at y = 6 + 0.5 * 60 = 36, the window's middle.
    c.Fill(RoundedRect(mid, {134.0f, 30.0f}, 9.0f),
           Paint::Linear({0.0f, 6.0f}, {0.0f, 66.0f}, Shade(t.bright, -0.1f), t.deep)
               .Stop(0.5f, Shade(t.bright, -0.45f)));
    c.Fill(RoundedRect({140.0f, 17.0f}, {128.0f, 9.0f}, 8.0f), WithAlpha(kWhite, 0.12f));
    for (float x : {12.0f, 268.0f})
        c.Fill(RegularPolygon({x, 36.0f}, 4, 4.0f), t.edge);
    return c;
}

Canvas DrawTurnBar(bool player) {
    const TeamColours t = Colours(player);
    Canvas c(kTurnBarWidth, kTurnBarHeight, static_cast<float>(kTurnBarWidth));
    // The half-unit inset leaves room for the 1-unit stroke centred on this edge, which then just
    // reaches the canvas border.
    const Shape bar = RoundedRect({128.0f, 6.0f}, {127.5f, 5.5f}, 5.5f);
    c.Fill(bar, Paint::Linear({0.0f, 0.0f}, {0.0f, 12.0f}, Shade(t.bright, 0.45f), Shade(t.bright, -0.35f))
                    .Stop(0.45f, t.bright));
    c.Fill(RoundedRect({128.0f, 3.5f}, {124.0f, 1.5f}, 1.5f), WithAlpha(kWhite, 0.35f));
    c.Stroke(bar, 1.0f, WithAlpha(kInk, 0.6f));
    return c;
}

Canvas DrawEmptySlot() {
    Canvas c(kIconPixels, kIconPixels);
    SlotBackdrop(c, Hex(0x2a2a30));
    // Joined into one shape so that the crossing is painted once; two separate fills at 0.18 would
    // build up there to 1 - 0.82 * 0.82, about 0.33.
    const Shape plus = Union(RoundedRect({32.0f, 32.0f}, {2.5f, 10.0f}, 1.5f),
                             RoundedRect({32.0f, 32.0f}, {10.0f, 2.5f}, 1.5f));
    c.Fill(plus, WithAlpha(kWhite, 0.18f));
    return c;
}

Canvas DrawDamageIcon(int kind) {
    Canvas c(kIconPixels, kIconPixels);
    switch (kind) {
        case 0:  // physical
            // Drawn first so the sword lies over it; the halo reaches 16 + 12 = 28 units from the
            // centre, inside the 32 available.
            c.Glow(Circle({32, 32}, 16), 12, WithAlpha(kFireOrange, 0.45f));
            Put(c, {32, 32}, 27, 45, [](Canvas& k) { Sword(k); });
            break;
        case 1:  // magical
            Put(c, {32, 32}, 26, 0, [](Canvas& k) { Sparkle(k, Hex(0xc89aff), 5); });
            break;
        case 2:  // even: both
            // Both motifs are smaller than in their own icons and set on opposite sides of the
            // centre, so each stays readable.
            Put(c, {26, 34}, 23, 45, [](Canvas& k) { Sword(k); });
            Put(c, {44, 20}, 14, 0, [](Canvas& k) { Sparkle(k, Hex(0xc89aff), 5); });
            break;
        case 3:  // heal
            Put(c, {32, 32}, 24, 0, [](Canvas& k) { HealCross(k); });
            break;
        case 4:  // unused: a dot
            Solid(c, Circle({32, 32}, 9), Hex(0x9a9aa0), 2.0f);
            break;
        case 5:  // damage over time
            Put(c, {32, 32}, 24, 0, [](Canvas& k) { Drop(k, Hex(0xd02030)); });
            break;
        case 6:  // skill name
            Put(c, {32, 32}, 26, 0, [](Canvas& k) { Scroll(k); });
            break;
        // An unknown kind gives back the canvas with nothing drawn on it.
        default:
            break;
    }
    return c;
}

}  // namespace icons
