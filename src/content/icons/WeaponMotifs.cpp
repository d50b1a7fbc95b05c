/*
 * Draws weapons, a shield and a bomb as motifs for the icons. Each function works in its own small
 * space of roughly -1 to 1 on both axes, with points and heads towards y -1, so the caller chooses
 * place, size and angle. Parts are laid back to front, and later ones hide the joints of earlier
 * ones. RoundedRect takes a centre and half sizes, while Rect takes two corners.
 */
#include "content/icons/Motifs.h"

namespace icons {

void Sword(Canvas& c, const Vec4& blade, const Vec4& hilt) {
    Solid(c, Polygon({{-0.14f, 0.38f}, {-0.14f, -0.7f}, {0.0f, -1.0f}, {0.14f, -0.7f}, {0.14f, 0.38f}}),
          blade);
    Sheen(c, Polygon({{-0.1f, 0.36f}, {-0.1f, -0.69f}, {0.0f, -0.9f}, {0.0f, 0.36f}}), 0.4f);
    // A groove down the middle, in a colour derived from the blade so that it suits any blade
    // passed in.
    c.Fill(Line({0.0f, -0.62f}, {0.0f, 0.28f}, 0.045f), WithAlpha(Shade(blade, -0.45f), 0.8f));
    Solid(c, RoundedRect({0.0f, 0.44f}, {0.44f, 0.08f}, 0.06f), hilt);
    Solid(c, Rect({-0.075f, 0.52f}, {0.075f, 0.84f}), kLeather);
    // Slanted wrappings that rise 0.05 from left to right and stay within the grip, which runs
    // from 0.52 to 0.84.
    for (float y : {0.6f, 0.7f, 0.8f})
        c.Fill(Line({-0.07f, y}, {0.07f, y - 0.05f}, 0.03f), WithAlpha(kInk, 0.6f));
    Solid(c, Circle({0.0f, 0.92f}, 0.1f), hilt);
}

void Dagger(Canvas& c, const Vec4& blade) {
    // The point is at x 0.06, off centre, which makes the outline one-sided. Callers that pair two
    // daggers must allow for it.
    Solid(c, Polygon({{-0.15f, 0.22f}, {-0.13f, -0.45f}, {0.06f, -1.0f}, {0.15f, -0.42f}, {0.15f, 0.22f}}),
          blade);
    Sheen(c, Polygon({{-0.11f, 0.2f}, {-0.09f, -0.44f}, {0.04f, -0.88f}, {0.01f, 0.2f}}), 0.4f);
    Solid(c, Polygon({{-0.4f, 0.2f}, {0.4f, 0.2f}, {0.3f, 0.34f}, {-0.3f, 0.34f}}), kIron);
    Solid(c, RoundedRect({0.0f, 0.6f}, {0.09f, 0.26f}, 0.05f), Hex(0x3b2a24));
    Solid(c, Circle({0.0f, 0.9f}, 0.09f), kIron);
}

void Axe(Canvas& c, const Vec4& head) {
    Solid(c, RoundedRect({0.0f, 0.05f}, {0.08f, 0.95f}, 0.06f), kWood);
    // The outline is built as one chain in which each curve starts at the point where the previous
    // one ended. Changing an end point means changing the next start too, or the edge gets a kink.
    std::vector<Vec2> blade = {{0.02f, -0.72f}, {0.36f, -0.7f}};
    Append(blade, CurvePoints({0.36f, -0.7f}, {0.62f, -0.95f}, {0.78f, -0.95f}, 4));
    Append(blade, CurvePoints({0.78f, -0.95f}, {0.95f, -0.45f}, {0.78f, 0.02f}, 8));
    Append(blade, CurvePoints({0.78f, 0.02f}, {0.6f, 0.0f}, {0.36f, -0.22f}, 4));
    blade.push_back({0.02f, -0.24f});
    Solid(c, Polygon(blade), head);
    // A highlight along the cutting edge. Its arc reaches x 0.22 + 0.58 = 0.80, while the edge
    // bulges outward from 0.78, so the shine stays on the metal.
    c.Fill(Arc({0.22f, -0.47f}, 0.58f, 0.07f, -38.0f, 38.0f), WithAlpha(kWhite, 0.55f));
    // The socket covers the blade's inner edge at x 0.02 and the shaft behind it, so it has to
    // come after both.
    Solid(c, RoundedRect({0.0f, -0.48f}, {0.13f, 0.3f}, 0.05f), kIron);
    Solid(c, Polygon({{-0.1f, -0.66f}, {-0.42f, -0.5f}, {-0.1f, -0.34f}}), head);
}

void Hammer(Canvas& c, const Vec4& head) {
    Solid(c, RoundedRect({0.0f, 0.2f}, {0.08f, 0.8f}, 0.06f), kWood);
    Solid(c, RoundedRect({0.0f, -0.62f}, {0.62f, 0.3f}, 0.08f), head);
    Sheen(c, RoundedRect({0.0f, -0.78f}, {0.56f, 0.08f}, 0.05f), 0.3f);
    // The bands run from -0.95 to -0.3 and the head from -0.92 to -0.32, so they stand slightly
    // proud of it.
    for (float x : {-0.42f, 0.42f})
        Solid(c, Rect({x - 0.06f, -0.95f}, {x + 0.06f, -0.3f}), Shade(head, -0.3f));
    Solid(c, RoundedRect({0.0f, 0.85f}, {0.12f, 0.1f}, 0.04f), kIron);
}

void Spear(Canvas& c, const Vec4& head) {
    Solid(c, RoundedRect({0.0f, 0.2f}, {0.065f, 0.8f}, 0.05f), kWood);
    Solid(c, Polygon({{0.0f, -1.0f}, {0.22f, -0.55f}, {0.09f, -0.3f}, {-0.09f, -0.3f}, {-0.22f, -0.55f}}),
          head);
    Sheen(c, Polygon({{0.0f, -0.95f}, {0.0f, -0.34f}, {-0.08f, -0.34f}, {-0.19f, -0.55f}}), 0.35f);
    Solid(c, RoundedRect({0.0f, -0.25f}, {0.1f, 0.06f}, 0.03f), kGold);
    c.Fill(Polygon({{0.06f, -0.2f}, {0.32f, 0.0f}, {0.1f, 0.05f}}), kFireRed);
    c.Fill(Polygon({{-0.06f, -0.2f}, {-0.3f, 0.05f}, {-0.08f, 0.06f}}), Shade(kFireRed, -0.25f));
}

void Staff(Canvas& c, const Vec4& gem) {
    Solid(c, Polygon({{-0.06f, -0.45f}, {0.06f, -0.45f}, {0.1f, 1.0f}, {-0.1f, 1.0f}}), kWood);
    // Sweeps from 60 to 330 degrees, leaving a quarter open on the right. It includes 90 degrees,
    // the lowest point at y -0.38, where it meets the top of the shaft.
    Solid(c, Arc({0.0f, -0.68f}, 0.3f, 0.12f, 60.0f, 330.0f), kWood);
    c.Glow(Circle({0.0f, -0.68f}, 0.16f), 0.35f, WithAlpha(gem, 0.55f));
    Solid(c, Circle({0.0f, -0.68f}, 0.18f), gem);
    Sheen(c, Circle({-0.06f, -0.74f}, 0.06f), 0.7f);
    Solid(c, RoundedRect({0.0f, -0.32f}, {0.11f, 0.05f}, 0.03f), kGold);
}

void Bow(Canvas& c, const Vec4& wood) {
    c.Fill(Line({0.05f, -0.88f}, {0.05f, 0.88f}, 0.035f), Hex(0xeeeeee));
    // The ends fall at -0.5 + 1.02 * cos 60 = 0.01 and y of about 0.88 either way, where the
    // string ends and the gold tips go. The bulge reaches x 0.52, where the grip sits.
    Solid(c, Arc({-0.5f, 0.0f}, 1.02f, 0.15f, -60.0f, 60.0f), wood);
    Solid(c, RoundedRect({0.52f, 0.0f}, {0.1f, 0.16f}, 0.04f), kLeather);
    for (float y : {-0.88f, 0.88f})
        Solid(c, Circle({0.04f, y}, 0.06f), kGold);
}

void Arrow(Canvas& c, const Vec4& fletching, const Vec4& head) {
    Solid(c, RoundedRect({0.0f, 0.15f}, {0.045f, 0.82f}, 0.03f), kWood, 0.06f);
    Solid(c, Polygon({{0.0f, -1.0f}, {0.2f, -0.58f}, {0.0f, -0.66f}, {-0.2f, -0.58f}}), head);
    Solid(c, Polygon({{-0.03f, 0.5f}, {-0.24f, 0.72f}, {-0.24f, 1.0f}, {-0.03f, 0.8f}}), fletching, 0.06f);
    Solid(c, Polygon({{0.03f, 0.5f}, {0.24f, 0.72f}, {0.24f, 1.0f}, {0.03f, 0.8f}}), Shade(fletching, -0.2f),
          0.06f);
}

void Crossbow(Canvas& c, const Vec4& wood) {
    Solid(c, RoundedRect({0.0f, 0.2f}, {0.11f, 0.8f}, 0.06f), wood);
    Solid(c, Arc({0.0f, 0.25f}, 0.85f, 0.14f, 205.0f, 335.0f), kIron);
    // The string as a thin V, from the limb tips at about (0.77, -0.11) on either side back to y
    // 0.2, where the tail of the bolt rests.
    c.Fill(Polygon({{-0.77f, -0.1f},
                    {-0.74f, -0.13f},
                    {0.0f, 0.2f},
                    {0.74f, -0.13f},
                    {0.77f, -0.1f},
                    {0.0f, 0.26f}}),
           Hex(0xeeeeee));
    Solid(c, Polygon({{0.0f, -0.95f}, {0.1f, -0.75f}, {-0.1f, -0.75f}}), kSteel, 0.05f);
    Solid(c, Rect({-0.03f, -0.76f}, {0.03f, 0.2f}), kSteel, 0.04f);
    Solid(c, RoundedRect({0.0f, 0.5f}, {0.05f, 0.12f}, 0.03f), kIron, 0.05f);
}

void Shield(Canvas& c, const Vec4& face, const Vec4& rim) {
    std::vector<Vec2> outline = {{-0.82f, -0.88f}};
    Append(outline, CurvePoints({-0.82f, -0.88f}, {0.0f, -0.72f}, {0.82f, -0.88f}, 6));
    Append(outline, CurvePoints({0.82f, -0.88f}, {0.85f, 0.45f}, {0.0f, 1.0f}, 10));
    Append(outline, CurvePoints({0.0f, 1.0f}, {-0.85f, 0.45f}, {-0.82f, -0.88f}, 10));
    const Shape body = Polygon(outline);
    Solid(c, body, rim);
    {
        // Shrinks everything in this block to 0.8, so the same outline filled with the face colour
        // leaves a rim around it. The frame ends with the braces, and the boss below is back at
        // full scale.
        Canvas::Frame inner(c, {0.0f, 0.02f}, 0.8f);
        Shaded(c, body, face);
        // Lightens the upper right quarter, as the next call does for the lower left. The top edge
        // dips to y -0.8 in the middle, hence the first point.
        c.Fill(Polygon({{0.0f, -0.8f}, {0.82f, -0.88f}, {0.8f, 0.0f}, {0.0f, 0.0f}}),
               WithAlpha(kWhite, 0.16f));
        c.Fill(Polygon({{0.0f, 0.0f}, {-0.8f, 0.0f}, {-0.5f, 0.7f}, {0.0f, 1.0f}}), WithAlpha(kWhite, 0.16f));
    }
    Solid(c, Circle({0.0f, -0.05f}, 0.17f), kGold);
    Sheen(c, Circle({-0.05f, -0.1f}, 0.06f), 0.6f);
}

void Bomb(Canvas& c, const Vec4& body) {
    Solid(c, Circle({-0.08f, 0.18f}, 0.72f), body);
    c.Fill(Ellipse({-0.35f, -0.1f}, {0.16f, 0.1f}), WithAlpha(kWhite, 0.45f));
    {
        // Turned 45 degrees so the cap can be drawn as an upright box. Its centre is about 0.73
        // from the body's centre, against a radius of 0.72, so it straddles the edge.
        Canvas::Frame cap(c, {0.34f, -0.42f}, 1.0f, 45.0f);
        Solid(c, RoundedRect({0.0f, 0.0f}, {0.17f, 0.13f}, 0.04f), kIron);
    }
    // The fuse starts near (0.42, -0.5), beside the cap, and curves upward under the spark.
    c.Stroke(Arc({0.7f, -0.45f}, 0.28f, 0.0f, 190.0f, 290.0f), 0.08f, Hex(0xd9b77a));
    c.Glow(Circle({0.62f, -0.74f}, 0.08f), 0.28f, WithAlpha(kFireOrange, 0.8f));
    c.Fill(Star({0.62f, -0.74f}, 6, 0.22f, 0.07f), kFireYellow);
}

}  // namespace icons
