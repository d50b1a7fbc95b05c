/*
 * Draws pieces of worn gear as reusable motifs, in local units that run from about -1 to 1 around
 * the origin with y pointing down. The caller's frame sets place, size and turn, so nothing here
 * depends on pixels. Each motif is painted back to front: the big body first, then details over
 * it, which makes the order of calls the depth order. Colours for the main parts come from the
 * caller, with darker or lighter tones derived by Shade and highlights laid on as translucent
 * white.
 */
#include "content/icons/Motifs.h"

namespace icons {

void Belt(Canvas& c, const Vec4& strap, const Vec4& buckle) {
    // The arc's centre sits above the picture, so only its lower part shows as a sagging strap.
    // Its lowest point is -0.9 + 1.25 = 0.35, which is where the buckle is centred.
    Solid(c, Arc({0.0f, -0.9f}, 1.25f, 0.34f, 35.0f, 145.0f), strap);
    // The holes follow the strap's middle line: at x 0.7 the arc is at -0.9 + sqrt(1.25² - 0.7²),
    // about 0.13.
    for (float x : {-0.7f, 0.7f})
        c.Fill(Circle({x, 0.13f}, 0.05f), Shade(strap, -0.5f));
    Solid(c, RoundedRect({0.0f, 0.35f}, {0.34f, 0.3f}, 0.08f), buckle);
    c.Fill(RoundedRect({0.0f, 0.35f}, {0.18f, 0.15f}, 0.04f), Shade(strap, -0.2f));
    // Rect takes two opposite corners, while RoundedRect above takes a centre and half sizes;
    // mixing them up moves and resizes the part.
    Solid(c, Rect({-0.03f, 0.12f}, {0.03f, 0.5f}), Shade(buckle, 0.2f), 0.04f);
}

void Armour(Canvas& c, const Vec4& metal, const Vec4& trim) {
    const Shape plate = Polygon({{-0.45f, -0.85f},
                                 {-0.15f, -0.65f},
                                 {0.15f, -0.65f},
                                 {0.45f, -0.85f},
                                 {0.9f, -0.6f},
                                 {0.75f, -0.1f},
                                 {0.6f, -0.15f},
                                 {0.6f, 0.75f},
                                 {0.0f, 0.95f},
                                 {-0.6f, 0.75f},
                                 {-0.6f, -0.15f},
                                 {-0.75f, -0.1f},
                                 {-0.9f, -0.6f}});
    Solid(c, plate, metal);
    // The highlight reuses the plate's own left-hand corners, so it ends at the plate's edge.
    // Change it together with the outline.
    c.Fill(Polygon({{-0.6f, -0.15f}, {0.0f, -0.4f}, {0.0f, 0.95f}, {-0.6f, 0.75f}}),
           WithAlpha(kWhite, 0.18f));
    // The line has no thickness of its own. Stroke centres its width on the edge, so the result is
    // a seam 0.05 thick.
    c.Stroke(Line({0.0f, -0.55f}, {0.0f, 0.85f}, 0.0f), 0.05f, WithAlpha(kInk, 0.6f));
    for (float y : {0.2f, 0.5f})
        c.Fill(Line({-0.55f, y}, {0.55f, y}, 0.05f), WithAlpha(kInk, 0.45f));
    c.Stroke(Polygon({{-0.15f, -0.65f}, {0.15f, -0.65f}, {0.0f, -0.45f}}), 0.08f, trim);
    for (float x : {-0.72f, 0.72f})
        Solid(c, Circle({x, -0.55f}, 0.08f), trim, 0.04f);
}

void Cloak(Canvas& c, const Vec4& cloth, const Vec4& clasp) {
    // The outline is walked in one direction: along the collar, down the right side, back along
    // the hem and up the left side. Each curve starts where the last one ended; another order
    // would make the polygon cross itself.
    std::vector<Vec2> outline = {{-0.3f, -0.85f}, {0.3f, -0.85f}};
    Append(outline, CurvePoints({0.3f, -0.85f}, {0.55f, 0.1f}, {0.9f, 0.9f}, 8));
    // The middle point at y 0.75 lifts the hem between its two corners at 0.9.
    Append(outline, CurvePoints({0.9f, 0.9f}, {0.0f, 0.75f}, {-0.9f, 0.9f}, 8));
    Append(outline, CurvePoints({-0.9f, 0.9f}, {-0.55f, 0.1f}, {-0.3f, -0.85f}, 8));
    Solid(c, Polygon(outline), cloth);
    // The folds fan out from the collar: one that ends at x 0.35 starts at 0.35 * 0.4 = 0.14.
    for (float x : {-0.35f, 0.0f, 0.35f})
        c.Fill(Line({x * 0.4f, -0.5f}, {x, 0.8f}, 0.06f), WithAlpha(Shade(cloth, -0.5f), 0.6f));
    Solid(c, RoundedRect({0.0f, -0.85f}, {0.45f, 0.12f}, 0.12f), Shade(cloth, -0.2f));
    Solid(c, Circle({0.0f, -0.78f}, 0.14f), clasp, 0.05f);
}

void Jacket(Canvas& c, const Vec4& cloth, const Vec4& trim) {
    const Shape body = Polygon({{-0.35f, -0.85f},
                                {0.35f, -0.85f},
                                {0.9f, -0.55f},
                                {0.95f, 0.4f},
                                {0.65f, 0.45f},
                                {0.6f, 0.9f},
                                {-0.6f, 0.9f},
                                {-0.65f, 0.45f},
                                {-0.95f, 0.4f},
                                {-0.9f, -0.55f}});
    Solid(c, body, cloth);
    c.Fill(Polygon({{-0.35f, -0.85f}, {0.0f, -0.3f}, {0.35f, -0.85f}}), Shade(cloth, -0.45f));
    c.Fill(Line({0.0f, -0.3f}, {0.0f, 0.9f}, 0.07f), trim);
    // The buttons sit at x 0.14, to one side of the trim line that runs down x 0.
    for (float y : {-0.05f, 0.25f, 0.55f})
        Solid(c, Circle({0.14f, y}, 0.06f), trim, 0.03f);
    for (float x : {-0.8f, 0.8f})
        c.Fill(Line({x, 0.28f}, {x * 1.05f, 0.4f}, 0.08f), trim);
}

void Ring(Canvas& c, const Vec4& metal, const Vec4& gem) {
    // This Ring is the shape overload, taking a centre and two sizes, not a call back into this
    // motif.
    Solid(c, Ring({0.0f, 0.25f}, 0.55f, 0.2f), metal);
    c.Fill(Arc({0.0f, 0.25f}, 0.55f, 0.07f, 150.0f, 230.0f), WithAlpha(kWhite, 0.5f));
    Solid(c, RoundedRect({0.0f, -0.32f}, {0.22f, 0.12f}, 0.04f), Shade(metal, -0.1f), 0.05f);
    {
        // The frame nests inside the caller's, so the gem scales with the ring. Its local y 1
        // lands at -0.55 + 0.38 = -0.17, low enough to overlap the setting drawn before it.
        Canvas::Frame f(c, {0.0f, -0.55f}, 0.38f);
        Gem(c, gem);
    }
}

void Necklace(Canvas& c, const Vec4& cord, const Vec4& pendant) {
    c.Stroke(Arc({0.0f, -0.45f}, 0.75f, 0.0f, 10.0f, 170.0f), 0.09f, cord);
    for (int i = 0; i < 7; ++i) {
        // Seven beads run from 20 to 159.8 degrees, inside the cord's 10 to 170. The middle one, i
        // = 3, is at 89.9 degrees, right above the pendant.
        const float deg = 20.0f + 23.3f * static_cast<float>(i);
        Solid(c, Circle(Turn({0.75f, -0.45f}, {0.0f, -0.45f}, deg), 0.07f), Shade(cord, 0.2f), 0.04f);
    }
    Solid(c, Polygon({{0.0f, 0.95f}, {0.2f, 0.45f}, {0.0f, 0.25f}, {-0.2f, 0.45f}}), pendant);
    c.Fill(Polygon({{0.0f, 0.3f}, {-0.15f, 0.45f}, {0.0f, 0.8f}}), WithAlpha(kWhite, 0.35f));
}

void Glove(Canvas& c, const Vec4& colour, const Vec4& cuff) {
    // Palm, fingers and thumb are merged into one shape before painting, so the glove is drawn as
    // a single silhouette without joins between the parts.
    Shape hand = RoundedRect({0.0f, 0.15f}, {0.45f, 0.42f}, 0.18f);
    for (int i = 0; i < 4; ++i) {
        const float x = -0.33f + 0.22f * static_cast<float>(i);
        // The two outer fingers end at -0.65 and the two inner ones at -0.8.
        const float top = -0.8f + (i == 0 || i == 3 ? 0.15f : 0.0f);
        hand = Union(std::move(hand), Line({x, top}, {x, 0.0f}, 0.2f));
    }
    hand = Union(std::move(hand), Line({0.42f, 0.25f}, {0.75f, -0.15f}, 0.22f));
    Solid(c, hand, colour);
    for (int i = 0; i < 3; ++i) {
        // The creases fall at x -0.22, 0 and 0.22, halfway between neighbouring fingers.
        const float x = -0.22f + 0.22f * static_cast<float>(i);
        c.Fill(Line({x, -0.2f}, {x, 0.05f}, 0.035f), WithAlpha(kInk, 0.5f));
    }
    Solid(c, RoundedRect({0.0f, 0.72f}, {0.5f, 0.2f}, 0.06f), cuff);
}

void Helm(Canvas& c, const Vec4& metal, const Vec4& crest) {
    // The crest is drawn before the dome, whose top at -0.1 - 0.72 = -0.82 hides its lower part
    // and leaves the tip at -1.0 showing.
    Solid(c, Polygon({{-0.1f, -1.0f}, {0.1f, -1.0f}, {0.45f, -0.7f}, {0.0f, -0.82f}, {-0.45f, -0.7f}}), crest,
          0.06f);
    // The rectangle starts at the circle's centre and is as wide as its diameter, so the round top
    // runs into straight sides without a step.
    const Shape dome = Union(Circle({0.0f, -0.1f}, 0.72f), Rect({-0.72f, -0.1f}, {0.72f, 0.85f}));
    Solid(c, dome, metal);
    c.Fill(Ellipse({-0.35f, -0.45f}, {0.18f, 0.12f}), WithAlpha(kWhite, 0.45f));
    c.Fill(RoundedRect({0.0f, 0.12f}, {0.52f, 0.08f}, 0.04f), kInk);
    c.Fill(Rect({-0.07f, 0.12f}, {0.07f, 0.75f}), kInk);
    Solid(c, Rect({-0.72f, 0.72f}, {0.72f, 0.88f}), Shade(metal, -0.2f), 0.05f);
}

}  // namespace icons
