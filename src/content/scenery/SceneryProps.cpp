/*
 * Models the single props of the backdrops out of simple solids, adding them to a builder the
 * caller owns. A prop stands on the foot point `at`, and a seeded one makes its own PropRandom, so
 * its shape depends on its arguments and not on what was built before. Numbers are drawn in a
 * fixed sequence, so an extra draw in the middle changes the rest of that prop. Larger props reuse
 * smaller ones: a broken Column lays down a FallenColumn and a RuinWall drops some Rubble. Turns
 * are in degrees; cylinders grow from their foot along their own y, while boxes and spheres are
 * placed by their centre.
 */
#include "content/scenery/SceneryProps.h"

#include <cmath>

#include "content/scenery/Noise.h"

namespace scenery {

namespace {

using engine::Quat;
using engine::Vec4;
using models::Mix;
using models::Place;
using models::Rgb;
using models::Shade;
using models::TurnX;
using models::TurnY;
using models::TurnYTo;
using models::TurnZ;

const Vec4 kBark = Rgb(0.42f, 0.3f, 0.2f);
const Vec4 kDeadBark = Rgb(0.27f, 0.24f, 0.22f);
const Vec4 kMarble = Rgb(0.86f, 0.83f, 0.76f);
const Vec4 kGraveStone = Rgb(0.5f, 0.52f, 0.55f);
const Vec4 kIron = Rgb(0.12f, 0.12f, 0.14f);

// The default turn is the identity, written with w first.
Place At(const Vec3& at, const Quat& turn = Quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    return {at, turn};
}

}  // namespace

// A tapering trunk with four leaf balls in one shared green, each shaded a little differently.
// Every length is multiplied by s, so a larger tree keeps its proportions.
void LeafyTree(MeshBuilder& m, Vec3 at, float s, uint32_t seed) {
    PropRandom r(seed);
    m.Cylinder(0.28f * s, 0.17f * s, 2.4f * s, 6, Shade(kBark, r.Range(0.85f, 1.1f)), At(at));
    const Vec4 leaf = Mix(Rgb(0.28f, 0.52f, 0.2f), Rgb(0.46f, 0.64f, 0.24f), r.Next());
    for (int i = 0; i < 4; ++i) {
        // The ball centres lie from 2.5 to 3.7 s up, above the trunk's top at 2.4 s.
        const Vec3 off(r.Range(-0.8f, 0.8f) * s, r.Range(2.5f, 3.7f) * s, r.Range(-0.8f, 0.8f) * s);
        const float radius = r.Range(1.1f, 1.6f) * s;
        m.Sphere({radius, radius * 0.85f, radius}, 7, 5, Shade(leaf, r.Range(0.85f, 1.15f)), At(at + off));
    }
}

// A short trunk under four stacked cones that shrink upward and grow slightly lighter, each turned
// at random so their edges do not line up.
void PineTree(MeshBuilder& m, Vec3 at, float s, uint32_t seed) {
    PropRandom r(seed);
    m.Cylinder(0.2f * s, 0.14f * s, 1.4f * s, 5, kBark, At(at));
    const Vec4 needles = Mix(Rgb(0.16f, 0.36f, 0.22f), Rgb(0.24f, 0.46f, 0.27f), r.Next());
    float y = 0.9f * s;
    float radius = 1.7f * s;
    for (int i = 0; i < 4; ++i) {
        // A cone is 1.45 radii high but the next starts only 0.75 radii up, so they overlap. With
        // s 1 the first spans 0.9 to about 3.37 and the second starts at about 2.18.
        m.Cylinder(radius, 0.0f, radius * 1.45f, 7, Shade(needles, 0.9f + 0.07f * static_cast<float>(i)),
                   At(at + Vec3(0.0f, y, 0.0f), TurnY(r.Range(0.0f, 50.0f))), false);
        // The step uses the radius of the cone just drawn, so it must come before the radius
        // shrinks.
        y += radius * 0.75f;
        radius *= 0.76f;
    }
}

void Cypress(MeshBuilder& m, Vec3 at, float s, uint32_t seed) {
    PropRandom r(seed);
    m.Cylinder(0.16f * s, 0.12f * s, 1.0f * s, 5, kBark, At(at));
    const Vec4 c = Mix(Rgb(0.17f, 0.32f, 0.18f), Rgb(0.25f, 0.4f, 0.2f), r.Next());
    // The crown reaches from 0.5 s to 5.9 s and so swallows the top of the trunk, which ends at
    // 1.0 s.
    m.Sphere({0.75f * s, 2.7f * s, 0.75f * s}, 7, 7, c, At(at + Vec3(0.0f, 3.2f * s, 0.0f)));
}

void DeadTree(MeshBuilder& m, Vec3 at, float s, uint32_t seed) {
    PropRandom r(seed);
    const Vec4 bark = Shade(kDeadBark, r.Range(0.85f, 1.15f));
    // A leaning, tapering trunk in three pieces, branches reaching out from its top half.
    Vec3 p = at;
    // Later changes touch only x and z, so y stays 1: the trunk climbs however far it leans, and
    // the direction can be normalised without risk of zero length.
    Vec3 dir(r.Range(-0.25f, 0.25f), 1.0f, r.Range(-0.25f, 0.25f));
    float radius = 0.26f * s;
    for (int i = 0; i < 3; ++i) {
        // The three pieces are 1.5, 1.25 and 1.0 s long.
        const float length = (1.5f - 0.25f * static_cast<float>(i)) * s;
        // A piece ends at 0.72 of its radius, and the same factor below sets where the next
        // begins, so the trunk has no steps. Keep the two equal.
        m.Cylinder(radius, radius * 0.72f, length, 6, bark, At(p, TurnYTo(dir)));
        // Moves to the tip of the piece just drawn, so it must happen before the direction is bent
        // for the next one.
        p += glm::normalize(dir) * length;
        dir += Vec3(r.Range(-0.4f, 0.4f), 0.0f, r.Range(-0.4f, 0.4f));
        radius *= 0.72f;
        // The lowest piece carries no branches; the other two get a pair each, near their upper
        // end.
        if (i == 0) continue;
        for (int b = 0; b < 2; ++b) {
            const float a = r.Range(0.0f, 6.28f);
            const Vec3 out(std::sin(a), r.Range(0.4f, 1.0f), std::cos(a));
            const float len = r.Range(0.8f, 1.5f) * s;
            // Starts 0.3 s back from the joint, so that the branch's open foot is sunk in the
            // trunk.
            m.Cylinder(radius * 0.8f, 0.02f * s, len, 4, bark,
                       At(p - glm::normalize(dir) * 0.3f * s, TurnYTo(out)));
            // A twig half as long as its branch sets out from here, bent to the side and further
            // upward.
            const Vec3 tip = p + glm::normalize(out) * len * 0.6f;
            m.Cylinder(0.05f * s, 0.01f * s, len * 0.5f, 4, bark,
                       At(tip, TurnYTo(out + Vec3(r.Range(-0.8f, 0.8f), 0.5f, r.Range(-0.8f, 0.8f)))));
        }
    }
}

// Three squashed balls of different size, shade and turn, pushed into one another near the foot.
// The caller gives the base colour so that the rock suits its backdrop.
void Rock(MeshBuilder& m, Vec3 at, float s, uint32_t seed, engine::Vec4 color) {
    PropRandom r(seed);
    for (int i = 0; i < 3; ++i) {
        const Vec3 radii(r.Range(0.5f, 0.9f) * s, r.Range(0.3f, 0.65f) * s, r.Range(0.5f, 0.9f) * s);
        // The height depends on the ball's own radius, which buries part of it: with radii.y 0.4
        // the centre is at 0.14, and before the tilt the ball spans -0.26 to 0.54.
        const Vec3 off(r.Range(-0.4f, 0.4f) * s, radii.y * 0.35f, r.Range(-0.4f, 0.4f) * s);
        m.Sphere(radii, 6, 4, Shade(color, r.Range(0.8f, 1.1f)),
                 At(at + off, TurnY(r.Range(0.0f, 90.0f)) * TurnZ(r.Range(-12.0f, 12.0f))));
    }
}

// Built like Rock, but from rounder balls without any turn.
void Bush(MeshBuilder& m, Vec3 at, float s, uint32_t seed, engine::Vec4 color) {
    PropRandom r(seed);
    for (int i = 0; i < 3; ++i) {
        const float radius = r.Range(0.45f, 0.7f) * s;
        // The centre is 0.6 radii up and the ball reaches 0.8 radii down, so it dips 0.2 radii
        // into the ground and never hovers.
        const Vec3 off(r.Range(-0.5f, 0.5f) * s, radius * 0.6f, r.Range(-0.5f, 0.5f) * s);
        m.Sphere({radius, radius * 0.8f, radius}, 6, 4, Shade(color, r.Range(0.85f, 1.15f)), At(at + off));
    }
}

// Five thin three-sided spikes that narrow to a point. They start within 0.15 s of the foot in x
// and z.
void GrassTuft(MeshBuilder& m, Vec3 at, float s, uint32_t seed, engine::Vec4 color) {
    PropRandom r(seed);
    for (int i = 0; i < 5; ++i) {
        // With y at 1 and sideways parts up to 0.5, a blade leans by at most about 35 degrees.
        const Vec3 lean(r.Range(-0.5f, 0.5f), 1.0f, r.Range(-0.5f, 0.5f));
        m.Cylinder(0.05f * s, 0.0f, r.Range(0.3f, 0.55f) * s, 3, Shade(color, r.Range(0.85f, 1.2f)),
                   At(at + Vec3(r.Range(-0.15f, 0.15f) * s, 0.0f, r.Range(-0.15f, 0.15f) * s), TurnYTo(lean)),
                   false);
    }
}

void Flowers(MeshBuilder& m, Vec3 at, uint32_t seed) {
    PropRandom r(seed);
    const Vec4 colours[] = {Rgb(0.95f, 0.9f, 0.35f), Rgb(0.95f, 0.95f, 0.95f), Rgb(0.85f, 0.35f, 0.5f),
                            Rgb(0.55f, 0.5f, 0.95f)};
    // One colour serves the whole clump. The draw is below 1, so the index runs from 0 to 3: 0.6
    // gives 2.4 and picks entry 2.
    const Vec4 petal = colours[static_cast<int>(r.Next() * 4.0f) % 4];
    for (int i = 0; i < 4; ++i) {
        const Vec3 foot = at + Vec3(r.Range(-0.35f, 0.35f), 0.0f, r.Range(-0.35f, 0.35f));
        // Used for both the stem's length and the height of the head, which keeps the flower on
        // its stem.
        const float h = r.Range(0.2f, 0.35f);
        m.Cylinder(0.012f, 0.012f, h, 3, Rgb(0.3f, 0.55f, 0.2f), At(foot), false);
        m.Sphere(Vec3(0.07f, 0.04f, 0.07f), 5, 3, petal, At(foot + Vec3(0.0f, h, 0.0f)));
    }
}

// Works in the cottage's own space, with the long sides along x and the door on the -z side, then
// turns everything by yaw about the foot.
void Cottage(MeshBuilder& m, Vec3 at, float yaw, uint32_t seed) {
    PropRandom r(seed);
    const Quat turn = TurnY(yaw);
    // Gives only the turned position. Boxes must be passed `turn` as well or they would keep
    // facing the old way; quads need nothing more, as all their corners go through here.
    auto p = [&](Vec3 local) { return at + turn * local; };
    const Vec3 size(4.0f, 2.4f, 3.2f);
    m.Box(size, Rgb(0.9f, 0.85f, 0.72f), At(p({0.0f, 1.2f, 0.0f}), turn));
    m.Box({4.2f, 0.3f, 3.4f}, Rgb(0.5f, 0.45f, 0.4f), At(p({0.0f, 0.15f, 0.0f}), turn));
    // The roof: two slopes over the long sides, gables at the ends.
    const Vec4 thatch = Mix(Rgb(0.62f, 0.32f, 0.22f), Rgb(0.55f, 0.42f, 0.28f), r.Next());
    // The eave equals the wall height of 2.4, and hx and hz reach 0.3 past the half sizes 2.0 and
    // 1.6 as an overhang. Change these together with size.
    const float eave = 2.4f;
    const float ridge = 4.0f;
    const float hx = 2.3f;
    const float hz = 1.9f;
    m.Quad(p({-hx, eave, -hz}), p({-hx, ridge, 0.0f}), p({hx, ridge, 0.0f}), p({hx, eave, -hz}), thatch, {},
           true);
    // The corners are those of the first slope turned half round, so both run in the same
    // direction seen from outside.
    m.Quad(p({hx, eave, hz}), p({hx, ridge, 0.0f}), p({-hx, ridge, 0.0f}), p({-hx, eave, hz}),
           Shade(thatch, 0.9f), {}, true);
    // A gable is a triangle drawn as a quad with its last corner repeated. Its tip stops 0.05
    // below the ridge so that it does not poke through the roof.
    for (float side : {-2.0f, 2.0f})
        m.Quad(p({side, eave, -1.6f}), p({side, ridge - 0.05f, 0.0f}), p({side, eave, 1.6f}),
               p({side, eave, 1.6f}), Rgb(0.85f, 0.8f, 0.68f), {}, true);
    // The wall's face is at z -1.6 and this thin box reaches -1.66, so the door stands out a
    // little and does not flicker against the wall. The windows use the same depth.
    m.Box({0.9f, 1.5f, 0.08f}, Rgb(0.38f, 0.25f, 0.15f), At(p({0.6f, 0.9f, -1.62f}), turn));
    for (float x : {-1.2f, 1.7f})
        m.Box({0.6f, 0.6f, 0.08f}, Rgb(0.3f, 0.4f, 0.55f), At(p({x, 1.6f, -1.62f}), turn));
    // The chimney spans 2.9 to 4.3: its foot is hidden under the roof and its top rises 0.3 above
    // the ridge.
    m.Box({0.5f, 1.4f, 0.5f}, Rgb(0.55f, 0.5f, 0.48f), At(p({-1.2f, 3.6f, 0.6f}), turn));
}

// Stacks a base, a shaft and, if whole, a capital. A broken one has a shorter shaft with a tilted
// stub, and the lost length lies beside it.
void Column(MeshBuilder& m, Vec3 at, float height, bool broken, uint32_t seed) {
    PropRandom r(seed);
    const Vec4 stone = Shade(kMarble, r.Range(0.88f, 1.02f));
    m.BevelBox({1.3f, 0.35f, 1.3f}, 0.05f, Shade(stone, 0.9f), stone, At(at + Vec3(0.0f, 0.175f, 0.0f)));
    // A broken shaft keeps 0.35 to 0.75 of the height. At 6.5 and a factor of 0.5, 3.25 stands and
    // the other 3.25 is passed on to FallenColumn, so the parts still add up.
    const float shaft = broken ? height * r.Range(0.35f, 0.75f) : height;
    m.Cylinder(0.48f, 0.42f, shaft, 10, stone, At(at + Vec3(0.0f, 0.35f, 0.0f)), false);
    if (broken) {
        // A jagged stump: a short tilted piece on top, and the rest lying at its foot.
        m.Cylinder(0.42f, 0.3f, 0.35f, 10, Shade(stone, 1.05f),
                   At(at + Vec3(0.0f, 0.3f + shaft, 0.0f),
                      TurnZ(r.Range(-14.0f, 14.0f)) * TurnX(r.Range(-10.0f, 10.0f))),
                   false);
        const float yaw = r.Range(0.0f, 360.0f);
        // The pieces start 1.8 units from the column and run at right angles to that offset, so
        // they pass the base and do not cut through it.
        FallenColumn(m, at + TurnY(yaw) * Vec3(1.8f, 0.0f, 0.0f), height - shaft, yaw + 90.0f, seed + 1u);
        // A broken column has lost its capital, so the part below is for whole ones.
        return;
    }
    // The base takes up 0.35 and the capital is 0.3 thick, so a centre 0.15 above the shaft's end
    // sets it exactly on top.
    m.BevelBox({1.2f, 0.3f, 1.2f}, 0.05f, stone, Shade(stone, 1.05f),
               At(at + Vec3(0.0f, 0.35f + shaft + 0.15f, 0.0f)));
}

// A row of drums of uneven length from `at` onward, each shifted slightly sideways and turned
// about its own axis. A length of zero or less adds nothing.
void FallenColumn(MeshBuilder& m, Vec3 at, float length, float yaw, uint32_t seed) {
    PropRandom r(seed);
    const Quat lie = TurnY(yaw) * TurnZ(90.0f);  // the drum's axis along the ground
    float along = 0.0f;
    while (along < length) {
        // The last drum is cut to what is left: for length 3 and draws of 1.2, 1.0 and 1.3, the
        // third becomes 0.8.
        const float drum = std::min(length - along, r.Range(0.8f, 1.4f));
        // The height equals the drum's radius, so it rests on the ground. The row runs toward -x
        // because the 90 degree turn about z points a drum's own y that way; with +x the drums
        // would overlap.
        const Vec3 p = at + TurnY(yaw) * Vec3(-along, 0.42f, r.Range(-0.08f, 0.08f));
        m.Cylinder(0.42f, 0.42f, drum - 0.05f, 10, Shade(kMarble, r.Range(0.85f, 1.0f)),
                   At(p, lie * TurnY(r.Range(0.0f, 30.0f))), false);
        along += drum;
    }
}

// Stacks blocks column by column to a random height, lower at the ends, then leaves a heap of
// rubble near the wall.
void RuinWall(MeshBuilder& m, Vec3 at, float length, float height, float yaw, uint32_t seed) {
    PropRandom r(seed);
    const Quat turn = TurnY(yaw);
    const Vec4 stone = Rgb(0.72f, 0.66f, 0.56f);
    const float block = 0.9f;
    // The length is cut down to whole blocks: 12 units give 13 columns. Even a very short wall
    // gets one.
    const int columns = std::max(1, static_cast<int>(length / block));
    for (int c = 0; c < columns; ++c) {
        // The wall crumbles toward its ends and in a gap or two.
        const float x = -0.5f * length + (static_cast<float>(c) + 0.5f) * block;
        // Runs from 0 at either end to about 1 in the middle: with 13 columns, c 0 gives 0 and c 6
        // gives 1. The inner max avoids dividing by zero when there is one column.
        const float edge = std::min(c, columns - 1 - c) / static_cast<float>(std::max(1, columns / 2));
        // The ends come out at 0.15 to 0.5 of the full height and the middle at 0.65 to 1. The
        // lower clamp keeps a stub where the sum would fall below zero.
        const float h = height * std::clamp(0.3f + 0.7f * edge + r.Range(-0.35f, 0.2f), 0.15f, 1.0f);
        // Rows are 0.5 high and rounded down, so 1.75 gives three; at least one is laid, so no
        // column vanishes completely.
        const int rows = std::max(1, static_cast<int>(h / 0.5f));
        for (int row = 0; row < rows; ++row) {
            // Alternate rows move by 0.06 to either side, after the 0.3 factor below, so the
            // upright joints do not form one straight line.
            const float shift = (row % 2) ? 0.2f : -0.2f;
            m.BevelBox(
                {block * 0.97f, 0.48f, 0.7f}, 0.04f, Shade(stone, r.Range(0.8f, 1.08f)),
                Shade(stone, r.Range(0.95f, 1.12f)),
                At(at + turn * Vec3(x + shift * 0.3f, 0.25f + 0.5f * static_cast<float>(row), 0.0f), turn));
        }
    }
    // The heap lies 0.9 off the wall's middle plane, on its +z side before the turn, at a random
    // place along the middle four fifths.
    Rubble(m, at + turn * Vec3(r.Range(-0.4f, 0.4f) * length, 0.0f, 0.9f), 0.8f, seed + 3u);
}

// Two pillars, a beam and a keystone, with no random part and so no seed. `width` is measured
// between the pillars' centres and `height` is that of the pillars, to which the beam adds 0.7.
void Arch(MeshBuilder& m, Vec3 at, float width, float height, float yaw) {
    const Quat turn = TurnY(yaw);
    for (float side : {-0.5f, 0.5f}) {
        m.BevelBox({0.9f, height, 0.9f}, 0.06f, Shade(kMarble, 0.9f), kMarble,
                   At(at + turn * Vec3(side * width, 0.5f * height, 0.0f), turn));
    }
    // The beam reaches 0.2 beyond the outer face of each pillar.
    m.BevelBox({width + 1.3f, 0.7f, 1.0f}, 0.06f, kMarble, Shade(kMarble, 1.05f),
               At(at + turn * Vec3(0.0f, height + 0.35f, 0.0f), turn));
    // Slightly deeper than the beam and 0.1 lower, so the keystone stands out from it on both
    // faces and below.
    m.BevelBox({0.6f, 0.8f, 1.05f}, 0.05f, Shade(kMarble, 1.05f), kMarble,
               At(at + turn * Vec3(0.0f, height + 0.3f, 0.0f), turn));
}

// Five bevelled blocks strewn within 0.8 s of the foot along x and z, with sides slightly darker
// than their tops.
void Rubble(MeshBuilder& m, Vec3 at, float s, uint32_t seed) {
    PropRandom r(seed);
    for (int i = 0; i < 5; ++i) {
        // Kept in a variable because the block's height also sets how high it sits: at 0.4 of that
        // height, a tenth of the block is below ground before the tilt.
        const Vec3 size(r.Range(0.3f, 0.7f) * s, r.Range(0.2f, 0.45f) * s, r.Range(0.3f, 0.6f) * s);
        m.BevelBox(size, 0.04f * s, Shade(Rgb(0.72f, 0.67f, 0.58f), r.Range(0.8f, 1.05f)),
                   Shade(Rgb(0.75f, 0.7f, 0.6f), r.Range(0.9f, 1.1f)),
                   At(at + Vec3(r.Range(-0.8f, 0.8f) * s, size.y * 0.4f, r.Range(-0.8f, 0.8f) * s),
                      TurnY(r.Range(0.0f, 90.0f)) * TurnX(r.Range(-15.0f, 15.0f))));
    }
}

// One of three kinds of stone, picked by the seed, with a mound beside it. The stone's parts share
// one leaning turn so they stay joined, while the mound uses yaw alone and lies level.
void Tombstone(MeshBuilder& m, Vec3 at, float yaw, uint32_t seed) {
    PropRandom r(seed);
    // A little lean, as old stones do.
    const Quat turn = TurnY(yaw) * TurnZ(r.Range(-7.0f, 7.0f)) * TurnX(r.Range(-6.0f, 6.0f));
    const Vec4 stone = Mix(kGraveStone, Rgb(0.42f, 0.46f, 0.42f), r.Next());
    // The draw is below 1, so the kind is 0, 1 or 2 with equal chance: 0.5 gives 1, a cross.
    const int kind = static_cast<int>(r.Next() * 3.0f);
    if (kind == 0) {  // rounded top
        m.BevelBox({0.7f, 0.75f, 0.16f}, 0.02f, stone, stone, At(at + turn * Vec3(0.0f, 0.375f, 0.0f), turn));
        // The round top is a cylinder laid on its side. Its radius of 0.35 is half the slab's
        // width, and it runs from -0.08 for 0.16, exactly the slab's thickness.
        m.Cylinder(0.35f, 0.35f, 0.16f, 10, stone,
                   At(at + turn * Vec3(0.0f, 0.75f, -0.08f), turn * TurnX(90.0f)));
    } else if (kind == 1) {  // a cross
        m.BevelBox({0.16f, 1.25f, 0.16f}, 0.02f, stone, stone, At(at + turn * Vec3(0.0f, 0.62f, 0.0f), turn));
        m.BevelBox({0.7f, 0.16f, 0.16f}, 0.02f, stone, stone, At(at + turn * Vec3(0.0f, 0.92f, 0.0f), turn));
    } else {  // an obelisk
        m.BevelBox({0.5f, 0.25f, 0.5f}, 0.02f, Shade(stone, 0.9f), stone,
                   At(at + turn * Vec3(0.0f, 0.125f, 0.0f), turn));
        // The shaft starts on the base's top at 0.25 and is 1.1 long, so the point above it begins
        // at 1.35. Change one and the others must follow.
        m.Cylinder(0.2f, 0.14f, 1.1f, 4, stone, At(at + turn * Vec3(0.0f, 0.25f, 0.0f), turn * TurnY(45.0f)),
                   false);
        m.Cylinder(0.15f, 0.0f, 0.3f, 4, stone, At(at + turn * Vec3(0.0f, 1.35f, 0.0f), turn * TurnY(45.0f)),
                   false);
    }
    // The grave's mound in front of the stone.
    m.Sphere({0.45f, 0.12f, 0.8f}, 6, 3, Rgb(0.22f, 0.22f, 0.2f),
             At(at + TurnY(yaw) * Vec3(0.0f, 0.0f, -0.95f), TurnY(yaw)));
}

// A stone house with a pitched roof, a dark doorway between two pillars and a cross on top. At yaw
// 0 its front looks toward -z.
void Crypt(MeshBuilder& m, Vec3 at, float yaw) {
    const Quat turn = TurnY(yaw);
    auto p = [&](Vec3 local) { return at + turn * local; };
    const Vec4 stone = Rgb(0.44f, 0.45f, 0.5f);
    m.BevelBox({4.0f, 3.0f, 5.0f}, 0.08f, stone, stone, At(p({0.0f, 1.5f, 0.0f}), turn));
    m.Box({4.4f, 0.4f, 5.4f}, Shade(stone, 0.8f), At(p({0.0f, 0.2f, 0.0f}), turn));
    // The roof's edges lie 0.3 beyond the walls at the sides and 0.1 at the ends, and both slopes
    // meet at height 4.4.
    m.Quad(p({-2.3f, 3.0f, -2.6f}), p({0.0f, 4.4f, -2.6f}), p({0.0f, 4.4f, 2.6f}), p({-2.3f, 3.0f, 2.6f}),
           Shade(stone, 0.7f), {}, true);
    m.Quad(p({2.3f, 3.0f, 2.6f}), p({0.0f, 4.4f, 2.6f}), p({0.0f, 4.4f, -2.6f}), p({2.3f, 3.0f, -2.6f}),
           Shade(stone, 0.65f), {}, true);
    // The gables stand at 2.55, between the wall's end at 2.5 and the roof's at 2.6, so they
    // neither coincide with the wall nor stick out. The repeated last corner makes each a
    // triangle.
    for (float z : {-2.55f, 2.55f})
        m.Quad(p({-2.2f, 3.0f, z}), p({0.0f, 4.3f, z}), p({2.2f, 3.0f, z}), p({2.2f, 3.0f, z}),
               Shade(stone, 0.9f), {}, true);
    // The doorway is no hole but a near-black slab that stands 0.07 out of the front wall.
    m.Box({1.4f, 2.0f, 0.1f}, Rgb(0.06f, 0.06f, 0.08f), At(p({0.0f, 1.0f, -2.52f}), turn));
    for (float x : {-1.5f, 1.5f})
        m.Cylinder(0.22f, 0.2f, 2.9f, 8, Shade(stone, 1.1f), At(p({x, 0.0f, -2.8f})), false);
    // The cross's post spans 4.4 to 5.2, so it starts at the height of the ridge.
    m.BevelBox({0.12f, 0.8f, 0.12f}, 0.01f, stone, stone, At(p({0.0f, 4.8f, -2.5f}), turn));
    m.BevelBox({0.5f, 0.12f, 0.12f}, 0.01f, stone, stone, At(p({0.0f, 4.95f, -2.5f}), turn));
}

// Sets posts and two rails on the straight line between two points. It knows nothing of the ground
// in between, so the caller supplies the height of both ends.
void IronFence(MeshBuilder& m, Vec3 from, Vec3 to) {
    const Vec3 d = to - from;
    const float length = glm::length(d);
    // Ends that nearly coincide would make the division below meaningless, so nothing is drawn.
    if (length < 0.1f) return;
    const Vec3 u = d / length;
    // The angle that turns the z axis onto the fence's direction, because the rails are boxes with
    // their length along z. A fence along +x gets 90.
    const float yaw = glm::degrees(std::atan2(u.x, u.z));
    // This counts the gaps, and the loop adds the closing post: a 54 unit fence has 108 gaps and
    // 109 posts. The gaps are then stretched to fit the length exactly.
    const int posts = static_cast<int>(length / 0.5f);
    for (int i = 0; i <= posts; ++i) {
        // A fence shorter than 0.5 has no whole gap; the max then avoids dividing by zero and one
        // post stands at `from`.
        const Vec3 p = from + u * (length * static_cast<float>(i) / static_cast<float>(std::max(posts, 1)));
        // Every sixth post, starting with the first, is thicker and taller.
        const bool big = i % 6 == 0;
        const float h = big ? 1.5f : 1.2f;
        m.Box({big ? 0.12f : 0.05f, h, big ? 0.12f : 0.05f}, kIron, At(p + Vec3(0.0f, 0.5f * h, 0.0f)));
        m.Cylinder(big ? 0.1f : 0.05f, 0.0f, 0.16f, 4, kIron, At(p + Vec3(0.0f, h, 0.0f)), false);
    }
    for (float y : {0.3f, 1.0f})
        m.Box({0.04f, 0.06f, length}, kIron, At(from + d * 0.5f + Vec3(0.0f, y, 0.0f), TurnY(yaw)));
}

// Builds a post with an arm and an empty lantern, and returns the lantern's centre. The caller
// must draw the flame there, since it belongs in another layer than the lit wood and iron.
Vec3 LanternPost(MeshBuilder& m, Vec3 at) {
    const Vec4 wood = Rgb(0.22f, 0.17f, 0.13f);
    m.Box({0.14f, 2.2f, 0.14f}, wood, At(at + Vec3(0.0f, 1.1f, 0.0f)));
    m.Box({0.6f, 0.08f, 0.08f}, wood, At(at + Vec3(0.25f, 2.1f, 0.0f)));
    // The lantern is moved out to 0.5 along x, near the arm's end at 0.55. The remaining parts are
    // placed relative to this point.
    const Vec3 lamp = at + Vec3(0.5f, 1.78f, 0.0f);
    m.Box({0.26f, 0.04f, 0.26f}, kIron, At(lamp + Vec3(0.0f, 0.2f, 0.0f)));
    m.Box({0.3f, 0.04f, 0.3f}, kIron, At(lamp + Vec3(0.0f, -0.18f, 0.0f)));
    // Four corner bars, 0.38 high, reach into both the plate at 0.2 and the one at -0.18, leaving
    // the sides open so the flame can be seen.
    for (float x : {-0.12f, 0.12f})
        for (float z : {-0.12f, 0.12f})
            m.Box({0.025f, 0.38f, 0.025f}, kIron, At(lamp + Vec3(x, 0.0f, z)));
    // The pointed cap starts on the upper plate's top face and its tip reaches the arm, so the
    // lantern appears to hang from it.
    m.Cylinder(0.18f, 0.0f, 0.16f, 4, kIron, At(lamp + Vec3(0.0f, 0.22f, 0.0f)), false);
    return lamp;
}

}  // namespace scenery
