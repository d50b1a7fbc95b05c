/*
 * Draws portrait pieces as stacks of simple shapes at fixed canvas coordinates, mostly mirrored
 * about x = 32 by loops over s = -1 and 1. Within a function the order of calls is the stacking
 * order, from back to front, so moving a call changes what covers what. The pieces share no state
 * but the canvas; they fit together because their coordinates agree, so shifting a head's ears or
 * eyes means checking the headgear too.
 */
#include "content/icons/PortraitParts.h"

#include "content/icons/Motifs.h"
#include "content/icons/Placing.h"

namespace icons {
namespace {

// Places the pair at 32 - apart and 32 + apart, a little taller than wide: size 1.8 gives radii of
// 1.8 and 2.07.
void Eyes(Canvas& c, float y, float apart, const Vec4& colour, float size = 1.8f) {
    for (float s : {-1.0f, 1.0f})
        c.Fill(Ellipse({32.0f + s * apart, y}, {size, size * 1.15f}), colour);
}

}  // namespace

void Shoulders(Canvas& c, const Vec4& outfit, const Vec4& trim) {
    // The ellipse runs down to y = 82 and the rectangle to y = 68, so the lower edge falls outside
    // the 64-unit canvas and the body seems to continue below it.
    const Shape body =
        Union(Ellipse({32.0f, 64.0f}, {27.0f, 18.0f}), RoundedRect({32.0f, 60.0f}, {26.0f, 8.0f}, 6.0f));
    Solid(c, body, outfit, 1.2f);
    c.Fill(Polygon({{24.0f, 47.0f}, {40.0f, 47.0f}, {32.0f, 57.0f}}), Shade(outfit, -0.35f));
    c.Stroke(Polygon({{24.0f, 47.0f}, {40.0f, 47.0f}, {32.0f, 57.0f}}), 1.5f, trim);
}

void HumanHead(Canvas& c, const Vec4& hair) {
    // Ears come before the face: they start 9 units from the middle and the face reaches 11, so
    // their inner parts are covered and they look attached.
    for (float s : {-1.0f, 1.0f})
        Solid(c, Ellipse({32.0f + s * 11.5f, 31.0f}, {2.5f, 3.5f}), kHumanSkin, 1.0f);
    Solid(c, Rect({28.0f, 38.0f}, {36.0f, 47.0f}), Shade(kHumanSkin, -0.15f), 1.0f);
    Solid(c, Ellipse({32.0f, 30.0f}, {11.0f, 13.0f}), kHumanSkin, 1.2f);
    c.Fill(Ellipse({32.0f, 21.0f}, {11.5f, 6.5f}), hair);
    Eyes(c, 30.0f, 4.5f, Hex(0x2a3a6a));
    // The brows overlap the lower edge of the hair, which reaches y = 27.5, so they have to follow
    // it to stay visible.
    for (float s : {-1.0f, 1.0f})
        c.Fill(Line({32.0f + s * 2.5f, 26.5f}, {32.0f + s * 7.0f, 26.0f}, 1.4f), Shade(hair, -0.3f));
    c.Fill(Line({32.0f, 31.0f}, {31.0f, 35.0f}, 1.2f), Shade(kHumanSkin, -0.35f));
    c.Fill(Line({29.0f, 38.5f}, {35.0f, 38.5f}, 1.2f), Hex(0x9a4a3a));
}

void OrcHead(Canvas& c, const Vec4& eyes) {
    for (float s : {-1.0f, 1.0f})
        Solid(c,
              Polygon({{32.0f + s * 11.0f, 27.0f}, {32.0f + s * 21.0f, 22.0f}, {32.0f + s * 12.0f, 34.0f}}),
              kOrcSkin, 1.0f);
    Solid(c, Rect({26.0f, 38.0f}, {38.0f, 48.0f}), Shade(kOrcSkin, -0.2f), 1.0f);
    // The jaw, 13.5 units to a side, is wider than the skull's 12, which gives the heavy lower
    // face. Joining them first lets the head be drawn as one shape.
    const Shape head =
        Union(Ellipse({32.0f, 28.0f}, {12.0f, 12.0f}), RoundedRect({32.0f, 36.0f}, {13.5f, 7.0f}, 5.0f));
    Solid(c, head, kOrcSkin, 1.2f);
    c.Fill(RoundedRect({32.0f, 26.0f}, {10.0f, 1.8f}, 1.5f), Shade(kOrcSkin, -0.45f));
    // The glows sit at 32 - 5 and 32 + 5, matching the spacing passed to Eyes below; change these
    // together. They come first so that the eyes lie on top of their halo.
    c.Glow(Circle({27.0f, 29.5f}, 1.2f), 2.0f, WithAlpha(eyes, 0.6f));
    c.Glow(Circle({37.0f, 29.5f}, 1.2f), 2.0f, WithAlpha(eyes, 0.6f));
    Eyes(c, 29.5f, 5.0f, eyes, 1.6f);
    c.Fill(Ellipse({32.0f, 34.0f}, {2.8f, 1.8f}), Shade(kOrcSkin, -0.4f));
    c.Fill(Line({26.0f, 39.5f}, {38.0f, 39.5f}, 1.4f), Hex(0x2a3a1a));
    // Tusks have their base at y = 40, just under the mouth line, and their tip at y = 33.5. Since
    // y grows downwards they point up, and being drawn last they cross the mouth.
    for (float s : {-1.0f, 1.0f})
        Solid(c, Polygon({{32.0f + s * 4.0f, 40.0f}, {32.0f + s * 7.0f, 40.0f}, {32.0f + s * 6.0f, 33.5f}}),
              Hex(0xf4ecd0), 0.8f);
}

void DwarfHead(Canvas& c, const Vec4& beard) {
    for (float s : {-1.0f, 1.0f})
        Solid(c, Ellipse({32.0f + s * 11.0f, 29.0f}, {2.5f, 3.2f}), kDwarfSkin, 1.0f);
    Solid(c, Ellipse({32.0f, 28.0f}, {11.0f, 11.5f}), kDwarfSkin, 1.2f);
    // The first five points form the upper edge, dipping from y = 28 at the cheeks to 35 in the
    // middle; the rest go round the chin, lowest at y = 58.
    const Shape whiskers = Polygon({{19.5f, 28.0f},
                                    {24.0f, 34.0f},
                                    {32.0f, 35.0f},
                                    {40.0f, 34.0f},
                                    {44.5f, 28.0f},
                                    {46.0f, 42.0f},
                                    {40.0f, 54.0f},
                                    {32.0f, 58.0f},
                                    {24.0f, 54.0f},
                                    {18.0f, 42.0f}});
    Solid(c, whiskers, beard, 1.2f);
    // Strands fan out slightly from the middle: the one at x = 26 ends at 25.4, the one at 38 ends
    // at 38.6, and the one at 32 stays upright.
    for (float x : {26.0f, 32.0f, 38.0f})
        c.Fill(Line({x, 40.0f}, {x + (x - 32.0f) * 0.1f, 53.0f}, 1.0f), Shade(beard, -0.3f));
    Solid(c, Ellipse({32.0f, 35.5f}, {7.0f, 2.5f}), Shade(beard, 0.1f), 0.8f);
    Eyes(c, 28.0f, 4.5f, Hex(0x2a2a3a), 1.5f);
    for (float s : {-1.0f, 1.0f})
        c.Fill(Line({32.0f + s * 2.0f, 25.0f}, {32.0f + s * 7.5f, 24.0f}, 2.0f), Shade(beard, -0.2f));
    // The nose ends at y = 35 while the moustache begins at 33, so it is drawn last to rest on top
    // of it.
    Solid(c, Circle({32.0f, 32.0f}, 3.0f), Shade(kDwarfSkin, -0.08f), 0.9f);
}

void UndeadHead(Canvas& c, const Vec4& eye_glow) {
    Solid(c, Rect({29.0f, 38.0f}, {35.0f, 48.0f}), Shade(kUndeadBone, -0.25f), 1.0f);
    for (float y : {41.0f, 44.5f})
        c.Fill(Line({29.0f, y}, {35.0f, y}, 0.8f), WithAlpha(kInk, 0.6f));
    Put(c, {32.0f, 32.0f}, 13.0f, 0.0f, [](Canvas& k) { Skull(k, kUndeadBone, Hex(0x201820)); });
    // These positions are in canvas units, outside the skull's local frame. Moving or resizing the
    // skull above does not carry them along. The core is mixed 60% towards white to stand out from
    // its halo.
    for (float s : {-1.0f, 1.0f}) {
        c.Glow(Circle({32.0f + s * 3.6f, 31.0f}, 1.3f), 3.5f, WithAlpha(eye_glow, 0.8f));
        c.Fill(Circle({32.0f + s * 3.6f, 31.0f}, 1.3f), Shade(eye_glow, 0.6f));
    }
}

void CreepHead(Canvas& c, const Vec4& visor_glow) {
    Solid(c, Rect({27.0f, 40.0f}, {37.0f, 48.0f}), Shade(kCreepIron, -0.3f), 1.0f);
    const Shape box = RoundedRect({32.0f, 29.0f}, {13.0f, 14.0f}, 3.0f);
    Solid(c, box, kCreepIron, 1.3f);
    c.Fill(Rect({19.5f, 15.5f}, {44.5f, 20.0f}), WithAlpha(kWhite, 0.2f));
    // The dark slot is larger than the lit strip that follows, forming the visor's surround.
    c.Fill(RoundedRect({32.0f, 28.0f}, {10.0f, 2.6f}, 1.0f), kInk);
    c.Glow(RoundedRect({32.0f, 28.0f}, {8.5f, 1.2f}, 1.0f), 3.0f, WithAlpha(visor_glow, 0.9f));
    for (float x : {22.5f, 41.5f})
        for (float y : {19.0f, 38.5f})
            Solid(c, Circle({x, y}, 1.2f), Shade(kCreepIron, 0.3f), 0.6f);
    // Two slits on either side of the middle, at 2 and 5 units from x = 32.
    for (float x : {27.0f, 30.0f, 34.0f, 37.0f})
        c.Fill(Line({x, 34.0f}, {x, 39.0f}, 1.2f), WithAlpha(kInk, 0.7f));
    Solid(c, Line({32.0f, 15.0f}, {32.0f, 9.0f}, 1.6f), kIron, 0.8f);
    // The lamp spans y = 6.4 to 9.6, so it covers the tip of the antenna at y = 9.
    c.Glow(Circle({32.0f, 8.0f}, 1.6f), 2.5f, WithAlpha(visor_glow, 0.8f));
}

void KnightHelm(Canvas& c, const Vec4& metal, const Vec4& plume) {
    // The plume goes first, so that the dome covers its root.
    Solid(c, Polygon({{31.0f, 12.0f}, {36.0f, 4.0f}, {46.0f, 6.0f}, {38.0f, 14.0f}}), plume, 1.0f);
    // The face opening starts at y = 26 and runs out through the bottom. It is 9.5 units wide to a
    // side, just over the circle's 9.4 at y = 33, so it also removes the part of the circle below
    // the cheek plates.
    const Shape helm = Subtract(Union(Circle({32.0f, 24.0f}, 13.0f), Rect({19.0f, 24.0f}, {45.0f, 33.0f})),
                                RoundedRect({32.0f, 33.0f}, {9.5f, 7.0f}, 3.0f));
    Solid(c, helm, metal, 1.2f);
    c.Fill(Ellipse({26.0f, 17.0f}, {4.0f, 2.5f}), WithAlpha(kWhite, 0.45f));
    c.Fill(Rect({31.0f, 11.5f}, {33.0f, 26.0f}), Shade(metal, -0.3f));
}

void HornedHelm(Canvas& c, const Vec4& metal, const Vec4& horns) {
    for (float s : {-1.0f, 1.0f})
        Solid(c,
              Polygon({{32.0f + s * 10.0f, 19.0f},
                       {32.0f + s * 19.0f, 14.0f},
                       {32.0f + s * 22.0f, 3.0f},
                       {32.0f + s * 24.0f, 15.0f},
                       {32.0f + s * 13.0f, 24.0f}}),
              horns, 1.0f);
    // Of the rectangle's sides, the bottom one at y = 24 is what cuts the circle; the others lie
    // outside it. The band drawn next covers that cut edge.
    const Shape helm = Intersect(Circle({32.0f, 26.0f}, 13.0f), Rect({18.0f, 10.0f}, {46.0f, 24.0f}));
    Solid(c, helm, metal, 1.2f);
    Solid(c, Rect({18.5f, 21.0f}, {45.5f, 25.0f}), Shade(metal, -0.2f), 1.0f);
    for (float x : {23.0f, 32.0f, 41.0f})
        c.Fill(Circle({x, 23.0f}, 0.9f), Shade(metal, 0.4f));
    c.Fill(Ellipse({27.0f, 16.0f}, {3.5f, 2.0f}), WithAlpha(kWhite, 0.4f));
}

void Hood(Canvas& c, const Vec4& cloth, const Vec4& trim) {
    // CurvePoints leaves out its start, so the first corner is put in by hand. The second curve
    // continues from (32, 9), and Polygon closes the bottom with a straight edge.
    std::vector<Vec2> outline = {{17.0f, 44.0f}};
    Append(outline, CurvePoints({17.0f, 44.0f}, {14.0f, 8.0f}, {32.0f, 9.0f}, 8));
    Append(outline, CurvePoints({32.0f, 9.0f}, {50.0f, 8.0f}, {47.0f, 44.0f}, 8));
    const Shape opening = Ellipse({32.0f, 32.0f}, {11.5f, 15.0f});
    Solid(c, Subtract(Polygon(outline), opening), cloth, 1.2f);
    c.Stroke(opening, 1.6f, trim);
    // Taking away a second ellipse set 5 units lower leaves a crescent of shadow along the top of
    // the opening.
    c.Fill(Subtract(Ellipse({32.0f, 22.0f}, {12.0f, 8.0f}), Ellipse({32.0f, 27.0f}, {12.0f, 9.0f})),
           WithAlpha(kInk, 0.35f));
}

void WizardHat(Canvas& c, const Vec4& cloth, const Vec4& band) {
    Solid(c, Ellipse({32.0f, 19.0f}, {19.0f, 4.0f}), Shade(cloth, -0.1f), 1.1f);
    Solid(c, Polygon({{21.0f, 19.0f}, {43.0f, 19.0f}, {36.0f, 8.0f}, {44.0f, 0.5f}, {30.0f, 5.0f}}), cloth,
          1.1f);
    // The band follows the brim and the cone because it covers the seam where they meet.
    Solid(c, Polygon({{21.5f, 18.5f}, {42.5f, 18.5f}, {41.5f, 15.0f}, {22.5f, 15.0f}}), band, 0.8f);
    Put(c, {33.0f, 10.0f}, 2.5f, 0.0f, [](Canvas& k) { Sparkle(k, kFireYellow, 5); });
}

void FeatherCap(Canvas& c, const Vec4& cloth, const Vec4& feather) {
    // The feather goes behind the cap, which hides its lower end. Capturing by reference is fine
    // here because Put runs the lambda before it returns.
    Put(c, {45.0f, 12.0f}, 9.0f, 50.0f, [&feather](Canvas& k) { Leaf(k, feather); });
    const Shape cap =
        Intersect(Ellipse({32.0f, 22.0f}, {13.5f, 10.0f}), Rect({17.0f, 10.0f}, {47.0f, 24.0f}));
    Solid(c, cap, cloth, 1.2f);
    Solid(c, Polygon({{18.0f, 24.0f}, {46.0f, 24.0f}, {50.0f, 21.0f}, {14.0f, 21.0f}}), Shade(cloth, -0.15f),
          1.0f);
}

void BoneCrown(Canvas& c) {
    for (int i = 0; i < 5; ++i) {
        const float x = 22.0f + 5.0f * static_cast<float>(i);
        // Spike heights run 6, 8, 11, 8, 6, so the tips reach y = 13, 11, 8, 11, 13. The band
        // drawn afterwards covers their bases at y = 19.
        const float tall = i == 2 ? 11.0f : (i == 1 || i == 3 ? 8.0f : 6.0f);
        Solid(c, Polygon({{x - 2.0f, 19.0f}, {x + 2.0f, 19.0f}, {x, 19.0f - tall}}), kBone, 0.8f);
    }
    Solid(c, RoundedRect({32.0f, 19.5f}, {12.0f, 2.0f}, 1.0f), Hex(0x8a4a2a), 0.8f);
    for (float x : {24.0f, 32.0f, 40.0f})
        Solid(c, Circle({x, 19.5f}, 1.3f), Hex(0x40c0a0), 0.5f);
}

void Mohawk(Canvas& c, const Vec4& hair) {
    Solid(c, Polygon({{28.0f, 18.0f}, {29.0f, 8.0f}, {32.0f, 2.0f}, {35.0f, 8.0f}, {36.0f, 18.0f}}), hair,
          1.0f);
    // Studs at 13 units from the middle and y = 33 fall on the lower outer part of HumanHead's
    // ears.
    for (float s : {-1.0f, 1.0f})
        Solid(c, Circle({32.0f + s * 13.0f, 33.0f}, 1.3f), kGold, 0.5f);
}

void Mask(Canvas& c, const Vec4& cloth) {
    Solid(c, Polygon({{19.0f, 33.0f}, {45.0f, 33.0f}, {45.0f, 41.0f}, {32.0f, 46.0f}, {19.0f, 41.0f}}), cloth,
          1.0f);
    // The upper cloth stops at y = 25.5 and the lower starts at 33, which leaves a gap for the
    // eyes that the heads here place at y = 28 to 31.
    Solid(c, Intersect(Circle({32.0f, 28.0f}, 13.0f), Rect({18.0f, 14.0f}, {46.0f, 25.5f})), cloth, 1.0f);
    c.Fill(Line({44.0f, 22.0f}, {52.0f, 30.0f}, 2.0f), cloth);
}

void Goggles(Canvas& c) {
    c.Fill(Rect({19.5f, 21.0f}, {44.5f, 24.0f}), Hex(0x4a3020));
    for (float s : {-1.0f, 1.0f}) {
        Solid(c, Circle({32.0f + s * 5.0f, 21.5f}, 4.0f), Hex(0xb08a40), 1.0f);
        c.Fill(Circle({32.0f + s * 5.0f, 21.5f}, 2.6f),
               Paint::Radial({31.0f + s * 5.0f, 20.5f}, 3.0f, Hex(0xc0f0ff), Hex(0x3a8ac0)));
    }
}

void WhiteBeard(Canvas& c) {
    const Shape beard = Polygon({{21.0f, 31.0f},
                                 {26.0f, 36.0f},
                                 {32.0f, 37.0f},
                                 {38.0f, 36.0f},
                                 {43.0f, 31.0f},
                                 {41.0f, 44.0f},
                                 {32.0f, 56.0f},
                                 {23.0f, 44.0f}});
    Solid(c, beard, Hex(0xeeeeee), 1.1f);
    c.Fill(Ellipse({32.0f, 37.0f}, {5.0f, 1.6f}), Hex(0xdadada));
}

}  // namespace icons
