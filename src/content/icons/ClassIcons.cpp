/*
 * Draws the small class badges, one function for attack classes and one for armour classes, chosen
 * by number. Both start a fresh square canvas, lay a badge backdrop and then put the motif over
 * it, so the backdrop call has to come first. The attack side passes kSteel to the backdrop and
 * the armour side kGold, which keeps the two families apart. Coordinates are in the canvas's 64
 * units, so {32, 32} is the middle whatever the pixel size.
 */
#include "content/icons/Backdrops.h"
#include "content/icons/IconSets.h"
#include "content/icons/Motifs.h"
#include "content/icons/Placing.h"

namespace icons {

// Attack classes: NORMAL, PIERCING, MAGIC, SIEGE.
Canvas DrawAttackClassIcon(int attack_type) {
    Canvas c(kIconPixels, kIconPixels);
    switch (attack_type) {
        case 0:
            BadgeBackdrop(c, Hex(0x8a2a22), kSteel);
            Put(c, {32, 32}, 20, 45, [](Canvas& k) { Sword(k); });
            break;
        case 1:
            BadgeBackdrop(c, Hex(0x4a6a22), kSteel);
            Put(c, {32, 32}, 21, 45, [](Canvas& k) { Arrow(k); });
            break;
        case 2:
            BadgeBackdrop(c, Hex(0x4a2a8a), kSteel);
            Put(c, {32, 32}, 17, 0, [](Canvas& k) { Sparkle(k, Hex(0xd8b0ff), 5); });
            break;
        case 3:
            BadgeBackdrop(c, Hex(0x7a5a22), kSteel);
            // The rock goes down first and to the lower right, so the hammer, larger and nearer
            // the upper left, overlaps it.
            Put(c, {40, 40}, 11, 0, [](Canvas& k) { Rock(k, Hex(0xa09080)); });
            Put(c, {28, 28}, 18, -40, [](Canvas& k) { Hammer(k); });
            break;
        default:
            // A number outside 0 to 3 still gives a usable picture: a grey badge with no motif.
            BadgeBackdrop(c, Hex(0x444444), kSteel);
            break;
    }
    return c;
}

// Armour classes: LIGHT, MEDIUM, HEAVY, UNARMORED.
Canvas DrawArmourClassIcon(int armour_type) {
    Canvas c(kIconPixels, kIconPixels);
    switch (armour_type) {
        case 0:
            BadgeBackdrop(c, Hex(0x2a5a4a), kGold);
            Put(c, {32, 32}, 18, 0, [](Canvas& k) { Jacket(k, Hex(0x9a6a3a), Hex(0xe0c080)); });
            break;
        case 1:
            BadgeBackdrop(c, Hex(0x2a4a6a), kGold);
            Put(c, {32, 32}, 18, 0, [](Canvas& k) { Shield(k, Hex(0x8a5a2a), kIron); });
            break;
        case 2:
            BadgeBackdrop(c, Hex(0x2a3a7a), kGold);
            Put(c, {32, 32}, 19, 0, [](Canvas& k) { Armour(k, kSteel); });
            break;
        case 3:
            BadgeBackdrop(c, Hex(0x4a4a52), kGold);
            {
                // The braces end the frame before the slash is drawn. Inside it one unit is 18
                // canvas units, so the bottom tip at y 1.0 lands at 32 + 18 = 50 and the 0.12
                // stroke is 2.16 units thick. With the frame still alive, the slash's {18, 46}
                // would land far off the canvas.
                Canvas::Frame f(c, {32, 32}, 18);
                c.Stroke(
                    Polygon({{-0.8f, -0.85f}, {0.8f, -0.85f}, {0.78f, 0.2f}, {0.0f, 1.0f}, {-0.78f, 0.2f}}),
                    0.12f, WithAlpha(Hex(0xc0c0c8), 0.8f));
            }
            // The wider ink line goes under the narrower red one, leaving a dark edge along both
            // sides of the slash.
            c.Fill(Line({18, 46}, {46, 18}, 5), kInk);
            c.Fill(Line({18, 46}, {46, 18}, 3.2f), Hex(0xff4a3a));
            break;
        default:
            BadgeBackdrop(c, Hex(0x444444), kGold);
            break;
    }
    return c;
}

}  // namespace icons
