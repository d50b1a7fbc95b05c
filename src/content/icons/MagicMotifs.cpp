/*
 * Paints pictures of magic and nature in a local frame of -1..1 with y down, leaving place, size
 * and turn to the caller's Canvas::Frame. Each picture is built from back to front: a glow where
 * there is one, then the body, then inner details and highlights. That order matters because later
 * fills cover or tint earlier ones. Nothing is kept between calls, and shapes are rebuilt each
 * time.
 */
#include <cmath>
#include <numbers>

#include "content/icons/Motifs.h"

namespace icons {
namespace {

// The outline starts at the tip and runs down the right side and back up the left, whose notches
// differ from the right's. Flame draws it at three sizes, so a change here reshapes all the
// layers.
Shape FlameShape() {
    return Polygon({{0.0f, -1.0f},
                    {0.22f, -0.55f},
                    {0.46f, -0.72f},
                    {0.5f, -0.32f},
                    {0.64f, -0.05f},
                    {0.62f, 0.35f},
                    {0.46f, 0.72f},
                    {0.2f, 0.92f},
                    {0.0f, 0.95f},
                    {-0.2f, 0.92f},
                    {-0.46f, 0.72f},
                    {-0.62f, 0.35f},
                    {-0.57f, 0.0f},
                    {-0.42f, -0.36f},
                    {-0.3f, -0.14f},
                    {-0.16f, -0.5f}});
}

// The triangle's base corners at (0.55, 0.02) lie almost on the circle, whose half width at that
// height is about 0.553, so the sides run into the round part without a step.
Shape DropShape() {
    return Union(Circle({0.0f, 0.3f}, 0.62f), Polygon({{0.0f, -1.0f}, {0.55f, 0.02f}, {-0.55f, 0.02f}}));
}

}  // namespace

// Nests three copies of one outline. The inner ones are shifted down as they shrink so that their
// bases stay near the outer base at 0.95: the middle one ends at 0.28 + 0.66 * 0.95 = 0.91 and the
// core at 0.84.
void Flame(Canvas& c, const Vec4& outer, const Vec4& middle, const Vec4& core) {
    c.Glow(FlameShape(), 0.25f, WithAlpha(outer, 0.35f));
    Solid(c, FlameShape(), outer);
    {
        // The frame lasts until the end of its block. Without the braces the core's frame would be
        // applied inside this one.
        Canvas::Frame f(c, {0.0f, 0.28f}, 0.66f);
        // Shaded leaves out the ink line, so only the outer flame is outlined.
        Shaded(c, FlameShape(), middle);
    }
    {
        Canvas::Frame f(c, {0.0f, 0.5f}, 0.36f);
        c.Fill(FlameShape(), core);
    }
}

void Bolt(Canvas& c, const Vec4& colour) {
    const Shape bolt = Polygon({{0.18f, -1.0f},
                                {-0.52f, 0.12f},
                                {-0.06f, 0.12f},
                                {-0.28f, 1.0f},
                                {0.52f, -0.22f},
                                {0.06f, -0.22f},
                                {0.4f, -1.0f}});
    c.Glow(bolt, 0.3f, WithAlpha(colour, 0.5f));
    Solid(c, bolt, colour);
    // Keeps just inside the upper limb: at y -0.92 the sheen starts at x 0.18 while the bolt's
    // edge is at 0.13.
    Sheen(c, Polygon({{0.18f, -0.92f}, {-0.42f, 0.08f}, {-0.2f, 0.08f}, {0.3f, -0.92f}}), 0.5f);
}

void Orb(Canvas& c, const Vec4& colour) {
    c.Glow(Circle({0.0f, 0.0f}, 0.7f), 0.3f, WithAlpha(colour, 0.45f));
    // The gradient's centre is up and to the left, which makes the disc look round. The opposite
    // rim is about 0.35 + 0.72 = 1.07 away, so the darkest shade is reached there.
    c.Fill(Circle({0.0f, 0.0f}, 0.72f),
           Paint::Radial({-0.25f, -0.25f}, 1.0f, Shade(colour, 0.75f), Shade(colour, -0.45f))
               .Stop(0.45f, colour));
    // Stroked directly, because Solid would first paint its top-to-bottom gradient over the radial
    // one.
    c.Stroke(Circle({0.0f, 0.0f}, 0.72f), kLine, WithAlpha(kInk, 0.9f));
    c.Fill(Ellipse({-0.28f, -0.32f}, {0.18f, 0.11f}), WithAlpha(kWhite, 0.75f));
}

void Sparkle(Canvas& c, const Vec4& colour, int points) {
    const Shape star = Star({0.0f, 0.0f}, points, 1.0f, 0.28f);
    c.Glow(star, 0.25f, WithAlpha(colour, 0.5f));
    Solid(c, star, colour);
    // Half of both radii keeps the proportions, so the inner star's arms line up with the outer
    // ones.
    c.Fill(Star({0.0f, 0.0f}, points, 0.5f, 0.14f), WithAlpha(kWhite, 0.7f));
}

void Drop(Canvas& c, const Vec4& colour) {
    Solid(c, DropShape(), colour);
    c.Fill(Ellipse({-0.25f, 0.18f}, {0.12f, 0.22f}), WithAlpha(kWhite, 0.55f));
}

// Joins the arms and forks into one shape before painting, so that the glow and outline follow the
// whole flake. Separate arms would show ink lines where they cross in the middle.
void Snowflake(Canvas& c, const Vec4& colour) {
    Shape flake = Circle({0.0f, 0.0f}, 0.16f);
    for (int i = 0; i < 6; ++i) {
        const float deg = 60.0f * static_cast<float>(i);
        const Vec2 tip = Turn({0.0f, -0.95f}, {0.0f, 0.0f}, deg);
        flake = Union(std::move(flake), Line({0.0f, 0.0f}, tip, 0.13f));
        const Vec2 fork = Turn({0.0f, -0.55f}, {0.0f, 0.0f}, deg);
        flake = Union(std::move(flake), Line(fork, Turn({0.26f, -0.78f}, {0.0f, 0.0f}, deg), 0.1f));
        flake = Union(std::move(flake), Line(fork, Turn({-0.26f, -0.78f}, {0.0f, 0.0f}, deg), 0.1f));
    }
    c.Glow(flake, 0.2f, WithAlpha(colour, 0.4f));
    // A thinner line than the default, as the forks are only 0.1 wide.
    Solid(c, flake, colour, 0.06f);
}

void Skull(Canvas& c, const Vec4& bone, const Vec4& eyes) {
    const Shape head = Union(Circle({0.0f, -0.18f}, 0.72f), RoundedRect({0.0f, 0.5f}, {0.4f, 0.32f}, 0.12f));
    Solid(c, head, bone);
    for (float x : {-0.28f, 0.28f})
        c.Fill(Ellipse({x, -0.08f}, {0.19f, 0.22f}), eyes);
    c.Fill(Polygon({{0.0f, 0.2f}, {0.1f, 0.36f}, {-0.1f, 0.36f}}), Shade(bone, -0.6f));
    // The gaps between the teeth start just below the round skull, which ends at 0.54, and stop
    // before the jaw's bottom at 0.82.
    for (float x : {-0.2f, 0.0f, 0.2f})
        c.Fill(Line({x, 0.56f}, {x, 0.8f}, 0.05f), WithAlpha(kInk, 0.7f));
    c.Fill(Ellipse({-0.3f, -0.55f}, {0.2f, 0.1f}), WithAlpha(kWhite, 0.35f));
}

void Swirl(Canvas& c, const Vec4& colour) {
    c.Glow(Circle({0.0f, 0.0f}, 0.3f), 0.6f, WithAlpha(colour, 0.4f));
    // The arcs have radii 0.3, 0.52 and 0.74, and each starts 120 degrees after the one before. As
    // each spans 230 degrees, their openings face different ways.
    for (int i = 0; i < 3; ++i) {
        const float r = 0.3f + 0.22f * static_cast<float>(i);
        const float start = 120.0f * static_cast<float>(i);
        Solid(c, Arc({0.0f, 0.0f}, r, 0.12f, start, start + 230.0f),
              Shade(colour, 0.15f * static_cast<float>(i)), 0.05f);
    }
    c.Fill(Circle({0.0f, 0.0f}, 0.14f), Shade(colour, 0.6f));
}

void Cloud(Canvas& c, const Vec4& colour) {
    // The circles end above the slab's bottom at 0.6, so the cloud keeps a flat base.
    Shape cloud = RoundedRect({0.0f, 0.3f}, {0.85f, 0.3f}, 0.3f);
    cloud = Union(std::move(cloud), Circle({-0.35f, 0.05f}, 0.38f));
    cloud = Union(std::move(cloud), Circle({0.2f, -0.12f}, 0.5f));
    Solid(c, cloud, colour);
    c.Fill(Circle({0.05f, -0.3f}, 0.18f), WithAlpha(kWhite, 0.3f));
}

void Rock(Canvas& c, const Vec4& colour) {
    const Shape rock = Polygon({{-0.8f, 0.6f},
                                {-0.7f, -0.1f},
                                {-0.3f, -0.6f},
                                {0.25f, -0.7f},
                                {0.75f, -0.2f},
                                {0.85f, 0.5f},
                                {0.3f, 0.8f},
                                {-0.4f, 0.82f}});
    Solid(c, rock, colour);
    // The lit facet and both cracks meet at (0, -0.15), and their other ends are corners of the
    // outline. Move a corner in all of these places together.
    c.Fill(Polygon({{-0.7f, -0.1f}, {-0.3f, -0.6f}, {0.25f, -0.7f}, {0.0f, -0.15f}}),
           WithAlpha(kWhite, 0.25f));
    c.Fill(Line({0.0f, -0.15f}, {0.3f, 0.8f}, 0.05f), WithAlpha(kInk, 0.5f));
    c.Fill(Line({0.0f, -0.15f}, {0.75f, -0.2f}, 0.05f), WithAlpha(kInk, 0.5f));
}

void Leaf(Canvas& c, const Vec4& colour) {
    std::vector<Vec2> outline = {{0.0f, -1.0f}};
    Append(outline, CurvePoints({0.0f, -1.0f}, {0.9f, -0.2f}, {0.0f, 0.85f}, 10));
    Append(outline, CurvePoints({0.0f, 0.85f}, {-0.9f, -0.2f}, {0.0f, -1.0f}, 10));
    Solid(c, Polygon(outline), colour);
    // Runs on to y 1.0, past the blade's end at 0.85, and so forms the stalk.
    c.Fill(Line({0.0f, -0.8f}, {0.0f, 1.0f}, 0.07f), Shade(colour, -0.4f));
    for (float y : {-0.35f, 0.05f, 0.4f}) {
        c.Fill(Line({0.0f, y + 0.15f}, {0.3f, y - 0.05f}, 0.05f), Shade(colour, -0.3f));
        c.Fill(Line({0.0f, y + 0.15f}, {-0.3f, y - 0.05f}, 0.05f), Shade(colour, -0.3f));
    }
}

void Eye(Canvas& c, const Vec4& iris) {
    std::vector<Vec2> outline = {{-1.0f, 0.0f}};
    Append(outline, CurvePoints({-1.0f, 0.0f}, {0.0f, -0.95f}, {1.0f, 0.0f}, 10));
    Append(outline, CurvePoints({1.0f, 0.0f}, {0.0f, 0.95f}, {-1.0f, 0.0f}, 10));
    const Shape white = Polygon(outline);
    Solid(c, white, Hex(0xf4efe6));
    // Clipping to the white keeps the iris inside the lids even if its radius or the outline
    // changes.
    c.Fill(Intersect(Circle({0.0f, 0.0f}, 0.4f), white),
           Paint::Radial({0.0f, 0.0f}, 0.4f, Shade(iris, 0.3f), iris));
    c.Fill(Circle({0.0f, 0.0f}, 0.17f), kInk);
    c.Fill(Circle({-0.12f, -0.12f}, 0.08f), WithAlpha(kWhite, 0.9f));
}

}  // namespace icons
