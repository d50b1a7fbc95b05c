/*
 * Paints signs and emblems in the -1..1 frame by stacking flat shapes from back to front. Solid
 * gives most parts the shared shading and ink line, and translucent white or ink laid on top adds
 * light and shade. Shapes joined with Union get one common outline, while separate Solid calls
 * each draw their own, and this decides where inner lines show. Laurel borrows Leaf by setting up
 * a small turned frame for each leaf.
 */
#include "content/icons/Motifs.h"

namespace icons {

void HealCross(Canvas& c, const Vec4& colour) {
    const Shape cross =
        Union(RoundedRect({0.0f, 0.0f}, {0.3f, 0.85f}, 0.1f), RoundedRect({0.0f, 0.0f}, {0.85f, 0.3f}, 0.1f));
    c.Glow(cross, 0.25f, WithAlpha(colour, 0.45f));
    Solid(c, cross, colour);
    // Both strips are shifted up and to the left but stay inside the bars, so the right and lower
    // sides keep the plain colour.
    Sheen(c,
          Union(RoundedRect({-0.1f, -0.35f}, {0.12f, 0.42f}, 0.06f),
                RoundedRect({-0.35f, -0.1f}, {0.42f, 0.1f}, 0.05f)),
          0.35f);
}

void ArrowSign(Canvas& c, bool up, const Vec4& colour) {
    // One upward outline serves both directions. The frame lasts to the end of the function, so
    // the sheen turns along with the arrow.
    Canvas::Frame f(c, {0.0f, 0.0f}, 1.0f, up ? 0.0f : 180.0f);
    const Shape arrow = Polygon({{0.0f, -1.0f},
                                 {0.85f, -0.05f},
                                 {0.35f, -0.05f},
                                 {0.35f, 0.95f},
                                 {-0.35f, 0.95f},
                                 {-0.35f, -0.05f},
                                 {-0.85f, -0.05f}});
    Solid(c, arrow, colour, 0.1f);
    Sheen(c, Polygon({{0.0f, -0.85f}, {-0.65f, -0.15f}, {-0.22f, -0.15f}, {-0.22f, 0.8f}, {0.0f, 0.8f}}),
          0.3f);
}

void Heart(Canvas& c, const Vec4& colour) {
    // The lobes overlap in the middle, as their radius 0.47 exceeds their offset 0.4. At y -0.1
    // they are about 0.83 wide on each side, close to the triangle's 0.84, which keeps the join
    // smooth.
    const Shape heart = Union(Union(Circle({-0.4f, -0.3f}, 0.47f), Circle({0.4f, -0.3f}, 0.47f)),
                              Polygon({{-0.84f, -0.1f}, {0.84f, -0.1f}, {0.0f, 0.9f}}));
    Solid(c, heart, colour);
    c.Fill(Ellipse({-0.45f, -0.45f}, {0.16f, 0.1f}), WithAlpha(kWhite, 0.55f));
}

void Crown(Canvas& c, const Vec4& metal, const Vec4& gem, int points) {
    std::vector<Vec2> outline = {{-0.85f, 0.55f}, {-0.9f, -0.45f}};
    // Fewer than three points are raised to three, which also keeps the divisor n - 1 above zero.
    const int n = points < 3 ? 3 : points;
    // The first peak is already in the outline, so each pass adds a valley and the next peak. With
    // five points the peaks lie at -0.9, -0.45, 0, 0.45 and 0.9, and the first valley at -0.675.
    for (int i = 0; i < n - 1; ++i) {
        const float x0 = -0.9f + 1.8f * static_cast<float>(i) / static_cast<float>(n - 1);
        const float x1 = -0.9f + 1.8f * static_cast<float>(i + 1) / static_cast<float>(n - 1);
        outline.push_back({(x0 + x1) * 0.5f, 0.05f});
        outline.push_back({x1, -0.45f});
    }
    outline.push_back({0.85f, 0.55f});
    Solid(c, Polygon(outline), metal);
    // Drawn over the body, so the band hides the outline's bottom edge at 0.55.
    Solid(c, Rect({-0.85f, 0.4f}, {0.85f, 0.62f}), Shade(metal, -0.15f));
    for (int i = 0; i < n; ++i) {
        // The same spacing as the peaks above. The two formulas must change together or the balls
        // leave the tips.
        const float x = -0.9f + 1.8f * static_cast<float>(i) / static_cast<float>(n - 1);
        Solid(c, Circle({x, -0.52f}, 0.1f), Shade(metal, 0.3f), 0.05f);
    }
    Solid(c, RegularPolygon({0.0f, 0.5f}, 4, 0.14f), gem, 0.05f);
    for (float x : {-0.5f, 0.5f})
        Solid(c, Circle({x, 0.51f}, 0.08f), gem, 0.05f);
}

void Gem(Canvas& c, const Vec4& colour) {
    const Shape gem =
        Polygon({{-0.55f, -0.7f}, {0.55f, -0.7f}, {0.95f, -0.25f}, {0.0f, 0.95f}, {-0.95f, -0.25f}});
    c.Glow(gem, 0.2f, WithAlpha(colour, 0.35f));
    Solid(c, gem, colour);
    // The facets share the corners at (-0.35, -0.25) and (0.35, -0.25). The top is brightest, the
    // middle faintly lit and the right side darkened, while the lower left keeps the body's
    // shading.
    c.Fill(Polygon({{-0.55f, -0.7f}, {0.55f, -0.7f}, {0.35f, -0.25f}, {-0.35f, -0.25f}}),
           WithAlpha(kWhite, 0.4f));
    c.Fill(Polygon({{-0.35f, -0.25f}, {0.35f, -0.25f}, {0.0f, 0.95f}}), WithAlpha(kWhite, 0.15f));
    c.Fill(Polygon({{0.35f, -0.25f}, {0.95f, -0.25f}, {0.0f, 0.95f}}), WithAlpha(kInk, 0.25f));
    c.Fill(Star({-0.3f, -0.45f}, 4, 0.18f, 0.05f), WithAlpha(kWhite, 0.9f));
}

void Boot(Canvas& c, const Vec4& colour) {
    const Shape boot = Polygon(
        {{-0.45f, -0.9f}, {0.2f, -0.9f}, {0.22f, 0.2f}, {0.85f, 0.42f}, {0.9f, 0.85f}, {-0.5f, 0.85f}});
    Solid(c, boot, colour);
    Solid(c, Rect({-0.52f, -0.95f}, {0.27f, -0.7f}), Shade(colour, 0.2f));
    Solid(c, Rect({-0.5f, 0.72f}, {0.9f, 0.9f}), Hex(0x3a2a20));
    for (int i = 0; i < 3; ++i) {
        // The streaks trail behind the boot and end at x -0.6, clear of its cuff at -0.52. They
        // start at -1.0, -0.9 and -0.8, so the lower ones are shorter.
        const float y = -0.4f + 0.35f * static_cast<float>(i);
        c.Fill(Line({-1.0f + 0.1f * static_cast<float>(i), y}, {-0.6f, y}, 0.08f), WithAlpha(kWhite, 0.8f));
    }
}

void Scroll(Canvas& c) {
    const Vec4 paper = Hex(0xf1dfb0);
    Solid(c, Rect({-0.6f, -0.7f}, {0.6f, 0.7f}), paper);
    for (float y : {-0.75f, 0.75f})
        Solid(c, RoundedRect({0.0f, y}, {0.8f, 0.14f}, 0.14f), Shade(paper, -0.25f));
    // Only the line at 0.4 passes the test and stops at x 0.1, which leaves room for the seal,
    // whose left edge is at 0.2.
    for (float y : {-0.35f, -0.1f, 0.15f, 0.4f})
        c.Fill(Line({-0.4f, y}, {y > 0.3f ? 0.1f : 0.4f, y}, 0.06f), WithAlpha(Hex(0x6b4b2a), 0.8f));
    Solid(c, Circle({0.35f, 0.45f}, 0.15f), kBlood, 0.05f);
}

void Target(Canvas& c, const Vec4& colour) {
    c.Fill(Circle({0.0f, 0.0f}, 0.92f), WithAlpha(kWhite, 0.15f));
    for (float r : {0.82f, 0.5f})
        Solid(c, Ring({0.0f, 0.0f}, r, 0.12f), colour, 0.05f);
    Solid(c, Circle({0.0f, 0.0f}, 0.16f), colour, 0.05f);
    for (int i = 0; i < 4; ++i) {
        const float deg = 90.0f * static_cast<float>(i);
        // Each tick runs from 1.0 in to 0.6, crossing the ring at 0.82 and stopping short of the
        // one at 0.5.
        Solid(c, Line(Turn({0.0f, -1.0f}, {0.0f, 0.0f}, deg), Turn({0.0f, -0.6f}, {0.0f, 0.0f}, deg), 0.1f),
              colour, 0.05f);
    }
}

void Slash(Canvas& c, const Vec4& colour) {
    std::vector<Vec2> outline = {{0.9f, -0.9f}};
    Append(outline, CurvePoints({0.9f, -0.9f}, {0.55f, 0.55f}, {-0.9f, 0.9f}, 12));
    // The way back bends less than the way out, and the space between the two curves is the
    // crescent.
    Append(outline, CurvePoints({-0.9f, 0.9f}, {0.2f, 0.2f}, {0.9f, -0.9f}, 12));
    const Shape swoosh = Polygon(outline);
    c.Glow(swoosh, 0.2f, WithAlpha(colour, 0.5f));
    // Filled without an outline: faint white at the top right, full white halfway and the given
    // colour at the bottom left.
    c.Fill(swoosh,
           Paint::Linear({0.9f, -0.9f}, {-0.9f, 0.9f}, WithAlpha(kWhite, 0.2f), colour).Stop(0.5f, kWhite));
}

void Laurel(Canvas& c, const Vec4& colour) {
    // A side of -1 is the left branch and 1 the right. The right one mirrors angles as 180 - deg,
    // so the stem's 100..240 becomes -60..80 and the leaf positions 100..212 become 80..-32.
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        c.Stroke(Arc({0.0f, 0.0f}, 0.85f, 0.0f, side < 0 ? 100.0f : -60.0f, side < 0 ? 240.0f : 80.0f), 0.08f,
                 Shade(colour, -0.3f));
        for (int i = 0; i < 5; ++i) {
            const float deg = 100.0f + 28.0f * static_cast<float>(i);
            const Vec2 at = Turn({0.85f, 0.0f}, {0.0f, 0.0f}, side < 0 ? deg : 180.0f - deg);
            Canvas::Frame f(c, at, 0.2f, (side < 0 ? deg : 180.0f - deg) + 90.0f * s + 180.0f);
            Leaf(c, colour);
        }
    }
}

void Wing(Canvas& c, const Vec4& colour) {
    for (int i = 0; i < 4; ++i) {
        const float t = static_cast<float>(i);
        // Each feather is shorter and lower than the last, but its left end stays between -0.55
        // and -0.49, near the pivot at -0.6. The turns of -20, -8, 4 and 16 degrees therefore fan
        // the feathers out from the root.
        const Shape feather =
            RoundedRect({0.15f - 0.1f * t, -0.2f + 0.28f * t}, {0.7f - 0.12f * t, 0.16f}, 0.16f);
        Solid(c, Rotated(feather, {-0.6f, 0.0f}, -20.0f + 12.0f * t), Shade(colour, -0.08f * t), 0.06f);
    }
    // Last, so that it covers the feathers' roots.
    Solid(c, Ellipse({-0.6f, 0.0f}, {0.28f, 0.45f}), Shade(colour, 0.2f), 0.06f);
}

}  // namespace icons
