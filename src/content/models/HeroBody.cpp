/*
 * Builds the meshes of a hero's body from a HeroLook: torso, head, arm and leg, each around its
 * own joint, plus the joint positions that put them together. Build gives the measurements,
 * Palette the colours, and garment, race, headwear and gear choose the shapes. In all of them +y
 * is up and +z is the front. The torso's origin is at hip height, so the ground lies at -leg
 * there. Chest parts go through Chest or ChestPlace, and JointsOf sends the neck and shoulders
 * through the same lean, so that head and arms stay attached when the hero is hunched.
 */
#include "content/models/HeroBody.h"

#include <array>
#include <cmath>

#include "content/models/MeshBuilder.h"

namespace models {

namespace {

constexpr float kWaistY = 0.16f;  // the chest leans from here

const Vec4 kDark = Rgb(0.08f, 0.07f, 0.07f);
const Vec4 kBomb = Rgb(0.16f, 0.16f, 0.18f);
const Vec4 kBone = Rgb(0.86f, 0.83f, 0.72f);

// A point of the chest, leaned forward by the hunch about the waist.
Vec3 Chest(const Build& b, const Vec3& p) {
    // Subtracting the waist before turning and adding it back makes the waist the pivot: a point
    // at (0, 0.16, 0) stays put and higher ones swing forward. The turn is about x, so x doesn't
    // change, and a hunch of 0 returns the point as it was.
    const Vec3 waist(0.0f, kWaistY, 0.0f);
    return waist + TurnX(b.hunch) * (p - waist);
}

// The part's own turn is applied first and the lean after it, so callers give angles as if the
// chest were upright. The default is the identity, with w first.
Place ChestPlace(const Build& b, const Vec3& p, const Quat& turn = Quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    return {Chest(b, p), TurnX(b.hunch) * turn};
}

// Used for the hip block and the legs, so the two match. The Iron case matters only to the hips,
// since MakeLegMesh handles iron legs before it asks for this colour.
Vec4 LegColour(const HeroLook& look) {
    const Palette& c = look.palette;
    switch (look.garment) {
        case Garment::Plate:
            return Shade(c.cloth, 0.55f);
        case Garment::Robe:
            return Shade(c.trim, 0.5f);
        case Garment::Leather:
            return c.leather;
        case Garment::Rags:
            return c.skin;  // bare bone
        case Garment::Iron:
            return c.metal;
    }
    // Only reached by a value outside the listed garments; it also gives the function a result on
    // every path.
    return c.leather;
}

// Decided by the gear and not the garment, but consulted only in the Leather cases of Chestpiece
// and MakeArmMesh. Chest and arms both ask here, so they can't disagree.
bool BareChested(const HeroLook& look) {
    return look.gear == Gear::TwoAxes;
}

void Rivets(MeshBuilder& m, const Build& b, float y, float z, float half_width, int count,
            const Vec4& color) {
    for (int i = 0; i < count; ++i) {
        // Spreads the rivets evenly from edge to edge: 5 of them with a half width of 0.2 land at
        // -0.2, -0.1, 0, 0.1 and 0.2. A single rivet goes to the middle, which also avoids
        // dividing by count - 1 = 0.
        const float x =
            count > 1 ? -half_width + 2.0f * half_width * static_cast<float>(i) / (count - 1) : 0.0f;
        m.Sphere(Vec3(0.022f), 6, 3, color, {Chest(b, {x, y, z}), {}});
    }
}

void Quiver(MeshBuilder& m, const HeroLook& look) {
    const Build& b = look.build;
    // The rim and the arrows multiply their offsets by this same tilt, so they stay in line with
    // the quiver when the angle changes.
    const Quat tilt = TurnZ(-25.0f);
    // Negative z puts it behind the back, clear of the chest by 0.08.
    const Vec3 base(0.02f, b.torso * 0.32f, -b.depth_half - 0.08f);
    m.Cylinder(0.075f, 0.085f, 0.55f, 8, look.palette.leather, ChestPlace(b, base, tilt));
    m.Cylinder(0.09f, 0.09f, 0.05f, 8, Shade(look.palette.leather, 0.7f),
               ChestPlace(b, base + tilt * Vec3(0.0f, 0.5f, 0.0f), tilt));
    const std::array<Vec4, 2> feathers = {Rgb(0.85f, 0.2f, 0.16f), Rgb(0.95f, 0.93f, 0.88f)};
    for (int i = 0; i < 3; ++i) {
        // Offsets (-0.03, 0), (0, 0.02) and (0.03, 0) in x and z, so the three shafts form a
        // shallow triangle instead of a row.
        const Vec3 off(-0.03f + 0.03f * static_cast<float>(i), 0.0f, 0.02f * static_cast<float>(i % 2));
        // Cylinders rise from their base, so 0.55, the quiver's length, is the height of its
        // mouth, where the visible shafts start.
        const Vec3 top = base + tilt * Vec3(off.x, 0.55f, off.z);
        m.Cylinder(0.008f, 0.008f, 0.12f, 4, Rgb(0.6f, 0.48f, 0.3f), ChestPlace(b, top, tilt));
        m.Box({0.012f, 0.1f, 0.05f}, feathers[static_cast<size_t>(i % 2)],
              ChestPlace(b, top + tilt * Vec3(0.0f, 0.1f, 0.0f), tilt));
    }
}

void BombBelt(MeshBuilder& m, const HeroLook& look) {
    const Build& b = look.build;
    const float r = b.waist_half + 0.05f;
    for (int i = 0; i < 3; ++i) {
        // Gives -80, -35 and 10 degrees. With the sign of the sine flipped, the first bomb sits at
        // the +x side (0.98 r), the next between side and front, and the last just past the middle
        // at -0.17 r.
        const float a = glm::radians(-80.0f + 45.0f * static_cast<float>(i));  // front left round to the side
        const Vec3 at(std::sin(a) * r * -1.0f, 0.1f, std::cos(a) * (b.depth_half + 0.05f));
        // Placed without the lean: the belt is at y 0.1, below the waist pivot, and has to stay
        // with the hips. The bomb on the strap further down does lean with the chest.
        m.Sphere(Vec3(0.075f), 8, 5, kBomb, {at, {}});
        m.Cylinder(0.02f, 0.02f, 0.04f, 5, look.palette.trim, {at + Vec3(0.0f, 0.07f, 0.0f), {}});
    }
    // A strap across the chest holds two more.
    m.Box({0.06f, b.torso * 1.15f, 2.0f * b.depth_half + 0.03f}, Shade(look.palette.leather, 0.75f),
          ChestPlace(b, {0.0f, b.torso * 0.55f, 0.0f}, TurnZ(-35.0f)));
    m.Sphere(Vec3(0.06f), 8, 5, kBomb, ChestPlace(b, {0.1f, b.torso * 0.7f, b.depth_half + 0.05f}));
}

void Cape(MeshBuilder& m, const HeroLook& look) {
    const Build& b = look.build;
    // The top edge is fixed at torso - 0.04 by shifting the centre down half the length, so a
    // longer cape only grows downward. Upright, its lower edge is at -0.04 - 0.62 * leg, which
    // keeps it off the ground at -leg.
    const float length = b.torso + b.leg * 0.62f;
    m.Box({2.0f * b.chest_half * 0.92f, length, 0.03f}, Shade(look.palette.cloth, 0.8f),
          ChestPlace(b, {0.0f, b.torso - 0.04f - 0.5f * length, -b.depth_half - 0.06f}, TurnX(-7.0f)));
}

void Tatters(MeshBuilder& m, const HeroLook& look) {
    const Build& b = look.build;
    // Strips of rotten cloth round the waist, no two alike.
    constexpr std::array<float, 7> kLength = {0.34f, 0.22f, 0.4f, 0.28f, 0.36f, 0.2f, 0.31f};
    for (size_t i = 0; i < kLength.size(); ++i) {
        // Angles from -150 to 150 in steps of 50, with 0 at the front. The remaining gap of 60
        // degrees is centred on the back.
        const float a = glm::radians(-150.0f + 50.0f * static_cast<float>(i));
        // Subtracting half the length lines up all the strips at their upper edge, y 0.12,
        // whatever their length.
        const Vec3 at(std::sin(a) * (b.waist_half + 0.03f), 0.12f - 0.5f * kLength[i],
                      std::cos(a) * (b.depth_half + 0.03f));
        // Turned about y to face outward, then tipped alternately by 6 and -4 degrees so they
        // don't lie flat. The angle goes back to degrees because the Turn functions take degrees.
        m.Box({0.09f, kLength[i], 0.02f},
              Shade(look.palette.cloth, 0.85f + 0.05f * static_cast<float>(i % 3)),
              {at, TurnY(glm::degrees(a)) * TurnX(i % 2 ? 6.0f : -4.0f)});
    }
    // A torn mantle over the shoulders.
    m.BevelBox({2.0f * b.chest_half + 0.06f, 0.16f, 2.0f * b.depth_half + 0.08f}, 0.03f, look.palette.cloth,
               look.palette.cloth, ChestPlace(b, {0.0f, b.torso - 0.08f, 0.0f}));
}

void Chestpiece(MeshBuilder& m, const HeroLook& look) {
    const Build& b = look.build;
    const Palette& c = look.palette;
    // With the centre below, the chest box runs from 0.02 under the waist to 0.02 over the top of
    // the torso, so it overlaps the hip block and leaves no crack.
    const float height = b.torso - kWaistY + 0.04f;
    const Vec3 centre(0.0f, kWaistY + 0.5f * height - 0.02f, 0.0f);
    const Vec3 size(2.0f * b.chest_half, height, 2.0f * b.depth_half);
    switch (look.garment) {
        case Garment::Plate:
            m.BevelBox(size, 0.05f, c.metal, Shade(c.metal, 1.1f), ChestPlace(b, centre));
            // A tabard 0.2 taller than the chest and lowered by 0.12, so it starts 0.02 below the
            // upper edge and hangs 0.22 below the lower one.
            m.Box({size.x * 0.6f, height + 0.2f, 0.02f}, c.cloth,
                  ChestPlace(b, {0.0f, centre.y - 0.12f, b.depth_half + 0.012f}));
            // Slightly further forward and thicker than the tabard (front at 0.025 against 0.022),
            // so the two faces don't share a plane and flicker.
            m.Box({size.x * 0.62f, 0.04f, 0.022f}, c.trim,
                  ChestPlace(b, {0.0f, b.torso - 0.1f, b.depth_half + 0.014f}));
            Cape(m, look);
            break;
        case Garment::Robe:
            m.BevelBox(size, 0.08f, c.cloth, c.cloth, ChestPlace(b, centre));
            m.Box({0.07f, height, 0.02f}, c.trim, ChestPlace(b, {0.0f, centre.y, b.depth_half + 0.008f}));
            // The skirt hangs to just above the ground and hides the legs.
            m.Cylinder(b.chest_half * 1.12f, b.waist_half + 0.05f, b.leg + 0.2f, 10, c.cloth,
                       {{0.0f, -b.leg + 0.04f, 0.0f}, {}});
            // The hem is wider than the skirt and starts 0.005 lower, so it shows as a band around
            // the bottom edge. Skirt and hem don't lean, which keeps the robe level over the
            // ground.
            m.Cylinder(b.chest_half * 1.14f, b.chest_half * 1.1f, 0.06f, 10, c.trim,
                       {{0.0f, -b.leg + 0.035f, 0.0f}, {}});
            break;
        case Garment::Leather:
            m.BevelBox(size, 0.06f, BareChested(look) ? c.skin : c.cloth,
                       BareChested(look) ? c.skin : c.cloth, ChestPlace(b, centre));
            m.Box({0.07f, height * 1.3f, size.z + 0.03f}, c.leather, ChestPlace(b, centre, TurnZ(35.0f)));
            break;
        case Garment::Rags:
            m.BevelBox(size * Vec3(0.9f, 1.0f, 0.9f), 0.04f, c.skin, c.skin, ChestPlace(b, centre));
            // The ribcage is 0.9 of the full depth, so its front is at size.z * 0.45. The dark
            // bars are centred there and stick out by half their 0.02 thickness.
            for (int i = 0; i < 3; ++i)  // gaps between the ribs
                m.Box({size.x * 0.8f, 0.025f, 0.02f}, kDark,
                      ChestPlace(b, {0.0f, centre.y - 0.1f + 0.1f * static_cast<float>(i), size.z * 0.45f}));
            Tatters(m, look);
            break;
        case Garment::Iron:
            m.BevelBox(size, 0.04f, c.metal, Shade(c.metal, 0.85f), ChestPlace(b, centre));
            // A dark seam 0.01 proud of the chest on every side, wrapping right round the middle.
            m.Box({size.x + 0.02f, 0.03f, size.z + 0.02f}, Shade(c.metal, 0.6f), ChestPlace(b, centre));
            for (float side : {-1.0f, 1.0f})  // shoulder blocks
                m.BevelBox({0.2f, 0.14f, size.z * 0.9f}, 0.02f, Shade(c.metal, 0.9f), Shade(c.metal, 1.05f),
                           ChestPlace(b, {side * (b.chest_half - 0.06f), b.torso + 0.02f, 0.0f}));
            m.Box({0.22f, 0.14f, 0.02f}, kDark,
                  ChestPlace(b, {0.0f, b.torso * 0.62f, b.depth_half + 0.005f}));
            Rivets(m, b, b.torso - 0.06f, b.depth_half + 0.01f, b.chest_half - 0.07f, 5, c.trim);
            Rivets(m, b, centre.y - 0.02f, b.depth_half + 0.01f, b.chest_half - 0.07f, 5, c.trim);
            Rivets(m, b, kWaistY + 0.04f, b.depth_half + 0.01f, b.chest_half - 0.1f, 4, c.trim);
            break;
    }
}

// --- Heads --------------------------------------------------------------------------

void Eyes(MeshBuilder& m, const Vec3& c, float h, const Vec4& color) {
    // The 0.92 h forward puts the eyes near the surface of the face at this offset.
    for (float side : {-1.0f, 1.0f})
        m.Box({0.035f, 0.04f, 0.02f}, color, {c + Vec3(side * 0.33f * h, 0.1f * h, 0.92f * h), {}});
}

void Beard(MeshBuilder& m, const Vec3& c, float h, const Vec4& hair, float length) {
    // The narrow end is at the bottom: the base sits length * h below the chin line at -0.35 h and
    // the cylinder widens up to it. For the dwarf's 1.9 the tip is at -2.25 h.
    m.Cylinder(0.05f, 0.85f * h, length * h, 8, hair,
               {c + Vec3(0.0f, -0.35f * h - length * h, 0.42f * h), {}});
    m.Box({0.95f * h, 0.14f * h, 0.25f * h}, Shade(hair, 0.9f), {c + Vec3(0.0f, -0.28f * h, 0.88f * h), {}});
}

void HairCap(MeshBuilder& m, const Vec3& c, float h, const Vec4& hair) {
    // Lifted by 0.3 h and moved back a little, so it covers the crown and leaves the face free.
    m.Sphere(Vec3(1.05f, 0.8f, 1.07f) * h, 10, 6, hair, {c + Vec3(0.0f, 0.3f * h, -0.08f * h), {}});
}

void Face(MeshBuilder& m, const HeroLook& look, const Vec3& c) {
    const float h = look.build.head;
    const Palette& p = look.palette;
    switch (look.race) {
        case Race::Human:
            m.Sphere(Vec3(0.95f, 1.05f, 1.0f) * h, 10, 7, p.skin, {c, {}});
            Eyes(m, c, h, kDark);
            m.Box({0.045f, 0.07f, 0.05f}, Shade(p.skin, 0.92f), {c + Vec3(0.0f, -0.05f * h, 0.98f * h), {}});
            m.Box({0.3f * h, 0.03f, 0.02f}, Shade(p.skin, 0.6f), {c + Vec3(0.0f, -0.42f * h, 0.9f * h), {}});
            // Hair is added only where the headwear leaves it visible. Crown is missing here
            // because Headgear adds the hair for it; listing it in both would build the cap twice.
            if (look.headwear == Headwear::None || look.headwear == Headwear::PointedHat)
                HairCap(m, c, h, p.hair);
            if (look.headwear == Headwear::PointedHat)
                Beard(m, c, h, p.hair, 1.5f);  // the old wizard's beard
            break;
        case Race::Orc:
            m.Sphere(Vec3(1.05f, 0.95f, 1.0f) * h, 10, 7, p.skin, {c, {}});
            m.BevelBox(Vec3(1.35f, 0.6f, 0.95f) * h, 0.02f, p.skin, p.skin,
                       {c + Vec3(0.0f, -0.45f * h, 0.25f * h), {}});
            m.Box(Vec3(1.5f, 0.2f, 0.35f) * h, Shade(p.skin, 0.75f),
                  {c + Vec3(0.0f, 0.25f * h, 0.78f * h), {}});
            Eyes(m, c, h, Rgb(0.7f, 0.1f, 0.05f));
            for (float side : {-1.0f, 1.0f}) {
                m.Cylinder(0.028f, 0.0f, 0.1f, 5, kBone,
                           {c + Vec3(side * 0.32f * h, -0.38f * h, 0.86f * h), {}});
                // Ears as cones, the upper radius being 0, pointing outward, a little up and back.
                m.Cylinder(
                    0.06f, 0.0f, 0.18f, 5, p.skin,
                    {c + Vec3(side * 0.92f * h, 0.05f * h, -0.05f * h), TurnYTo({side, 0.35f, -0.4f})});
            }
            if (look.headwear == Headwear::None)  // a crest of black hair
                m.Box({0.08f, 0.12f, 1.3f * h}, p.hair, {c + Vec3(0.0f, 0.95f * h, -0.05f * h), {}});
            break;
        case Race::Dwarf:
            m.Sphere(Vec3(h), 10, 7, p.skin, {c, {}});
            Eyes(m, c, h, kDark);
            // The product works per channel: a little more red and a tenth less green and blue,
            // for a ruddy nose.
            m.Sphere(Vec3(0.06f), 6, 4, Shade(p.skin, 0.9f) * Rgb(1.05f, 0.9f, 0.9f),
                     {c + Vec3(0.0f, -0.05f * h, h), {}});
            m.Box({0.3f * h, 0.06f, 0.05f}, p.hair,
                  {c + Vec3(-0.33f * h, 0.25f * h, 0.88f * h), TurnZ(-10.0f)});
            m.Box({0.3f * h, 0.06f, 0.05f}, p.hair,
                  {c + Vec3(0.33f * h, 0.25f * h, 0.88f * h), TurnZ(10.0f)});
            // The dwarf keeps his beard under any headwear; only the hair on the next line depends
            // on a bare head.
            Beard(m, c, h, p.hair, 1.9f);
            if (look.headwear == Headwear::None) HairCap(m, c, h, p.hair);
            break;
        case Race::Undead:
            m.Sphere(Vec3(0.92f, 1.0f, 0.98f) * h, 10, 7, p.skin, {c, {}});
            // The centres lie inside the skull and the spheres are dark, so they read as eye
            // sockets and not as bulging eyes.
            for (float side : {-1.0f, 1.0f})
                m.Sphere(Vec3(0.06f), 6, 4, kDark, {c + Vec3(side * 0.33f * h, 0.08f * h, 0.78f * h), {}});
            m.Box({0.05f, 0.07f, 0.03f}, kDark, {c + Vec3(0.0f, -0.18f * h, 0.95f * h), {}});
            m.BevelBox(Vec3(0.75f, 0.35f, 0.75f) * h, 0.015f, Shade(p.skin, 0.85f), Shade(p.skin, 0.85f),
                       {c + Vec3(0.0f, -0.66f * h, 0.22f * h), {}});
            m.Box({0.6f * h, 0.05f, 0.03f}, Rgb(0.95f, 0.94f, 0.86f),
                  {c + Vec3(0.0f, -0.52f * h, 0.6f * h), {}});
            break;
        case Race::Creep:
            m.BevelBox(Vec3(2.0f, 1.7f, 2.0f) * h, 0.03f, p.metal, Shade(p.metal, 1.1f), {c, {}});
            // Centred on the front face of the box, which is h from the middle, so half its
            // thickness shows.
            m.Box({1.65f * h, 0.28f * h, 0.04f}, kDark, {c + Vec3(0.0f, 0.1f * h, 1.0f * h), {}});
            m.Box({0.25f * h, 0.3f * h, 2.1f * h}, Shade(p.metal, 0.8f),
                  {c + Vec3(0.0f, 0.85f * h, 0.0f), {}});
            for (float side : {-1.0f, 1.0f})
                for (float y : {-0.5f, 0.5f})
                    m.Sphere(Vec3(0.022f), 6, 3, p.trim, {c + Vec3(side * 1.0f * h, y * h, 0.6f * h), {}});
            break;
    }
}

// Shared by the plain and the horned helmet, so changes here appear on both.
void Helmet(MeshBuilder& m, const HeroLook& look, const Vec3& c) {
    const float h = look.build.head;
    const Palette& p = look.palette;
    m.Sphere(Vec3(1.1f, 0.85f, 1.12f) * h, 10, 6, p.metal, {c + Vec3(0.0f, 0.22f * h, -0.02f * h), {}});
    m.Torus(1.07f * h, 0.03f, 12, 5, Shade(p.metal, 0.75f), {c + Vec3(0.0f, 0.14f * h, 0.0f), {}});
    m.Box({0.05f, 0.4f * h, 0.04f}, Shade(p.metal, 0.85f), {c + Vec3(0.0f, 0.0f, 1.08f * h), {}});
    // Only a human in plate gets this crest; the dwarf's stud below uses the same spot, and the
    // race test keeps the two apart.
    if (look.garment == Garment::Plate && look.race == Race::Human)  // a crest in the tabard's colour
        m.Box({0.05f, 0.16f, 1.3f * h}, p.cloth, {c + Vec3(0.0f, 1.05f * h, -0.05f * h), {}});
    if (look.race == Race::Dwarf) m.Sphere(Vec3(0.05f), 6, 4, p.trim, {c + Vec3(0.0f, 1.05f * h, 0.0f), {}});
}

void Headgear(MeshBuilder& m, const HeroLook& look, const Vec3& c) {
    const float h = look.build.head;
    const Palette& p = look.palette;
    switch (look.headwear) {
        case Headwear::None:
            break;
        case Headwear::Helmet:
            Helmet(m, look, c);
            break;
        case Headwear::HornedHelmet:
            Helmet(m, look, c);
            // Cones aimed by side, so one direction serves both horns: outward, slightly more
            // upward and a touch forward.
            for (float side : {-1.0f, 1.0f})
                m.Cylinder(0.065f, 0.0f, 0.34f, 6, kBone,
                           {c + Vec3(side * 0.9f * h, 0.45f * h, 0.0f), TurnYTo({side, 1.1f, 0.15f})});
            break;
        case Headwear::Hood:
            // Moved back by 0.34 h with a depth of 1.22 h, so its front ends at 0.88 h. A face
            // reaching about 1.0 h comes through and needs no cut opening.
            m.Sphere(Vec3(1.22f, 1.18f, 1.22f) * h, 10, 7, p.cloth,
                     {c + Vec3(0.0f, 0.1f * h, -0.34f * h), {}});
            m.Cylinder(0.5f * h, 0.0f, 0.7f * h, 7, p.cloth,
                       {c + Vec3(0.0f, 0.45f * h, -1.2f * h), TurnYTo({0.0f, 0.5f, -1.0f})});
            // Placed from the mesh origin and not from c, so the collar rests at the base of the
            // neck whatever the neck's length.
            m.Cylinder(1.7f * h, 0.95f * h, 0.5f * h, 10, Shade(p.cloth, 0.85f), {{0.0f, -0.08f, 0.0f}, {}});
            break;
        case Headwear::PointedHat:
            m.Annulus(0.0f, 1.75f * h, 14, p.cloth, Shade(p.cloth, 0.85f),
                      {c + Vec3(0.0f, 0.55f * h, 0.0f), {}}, true);
            m.Cylinder(0.95f * h, 0.35f * h, 1.3f * h, 10, p.cloth,
                       {c + Vec3(0.0f, 0.55f * h, 0.0f), TurnX(-8.0f)});
            // Starts 1.28 h along the tilted lower part, just inside its end at 1.3 h, and is bent
            // back further. The start is turned by the same -8 degrees; change that angle in both
            // places or the hat comes apart.
            m.Cylinder(0.36f * h, 0.0f, 1.2f * h, 8, p.cloth,
                       {c + Vec3(0.0f, 0.55f * h, 0.0f) + TurnX(-8.0f) * Vec3(0.0f, 1.28f * h, 0.0f),
                        TurnX(-28.0f)});
            m.Torus(0.92f * h, 0.035f, 14, 4, p.trim, {c + Vec3(0.0f, 0.66f * h, 0.0f), TurnX(-8.0f)});
            break;
        case Headwear::Goggles:
            m.Sphere(Vec3(1.06f, 0.82f, 1.08f) * h, 10, 6, p.leather,
                     {c + Vec3(0.0f, 0.28f * h, -0.05f * h), {}});
            m.Torus(1.02f * h, 0.025f, 12, 4, Shade(p.leather, 0.7f), {c + Vec3(0.0f, 0.42f * h, 0.0f), {}});
            for (float side : {-1.0f, 1.0f}) {
                const Vec3 at = c + Vec3(side * 0.36f * h, 0.52f * h, 0.9f * h);
                // Turning by 90 degrees about x points the cylinder's axis forward. The lens is
                // narrower but 0.005 longer than its rim, so it shows in front of it.
                m.Cylinder(0.075f, 0.075f, 0.06f, 8, p.trim, {at, TurnX(90.0f)});
                m.Cylinder(0.055f, 0.055f, 0.065f, 8, Rgb(0.6f, 0.85f, 0.95f), {at, TurnX(90.0f)});
            }
            break;
        case Headwear::Crown:  // a shaman's band of bone spikes and feathers
            m.Torus(1.0f * h, 0.04f, 12, 4, p.trim, {c + Vec3(0.0f, 0.4f * h, 0.0f), {}});
            for (int i = 0; i < 5; ++i) {
                // Five spikes at -60, -30, 0, 30 and 60 degrees across the front; the middle one,
                // i == 2, is taller.
                const float a = glm::radians(-60.0f + 30.0f * static_cast<float>(i));
                const Vec3 at = c + Vec3(std::sin(a) * h, 0.45f * h, std::cos(a) * h);
                m.Cylinder(0.035f, 0.0f, i == 2 ? 0.26f : 0.18f, 5, p.trim, {at, {}});
            }
            // The sign of side is inverted in the turn so both feathers lean outward.
            for (float side : {-1.0f, 1.0f})
                m.Box({0.02f, 0.32f, 0.07f}, Rgb(0.75f, 0.2f, 0.12f),
                      {c + Vec3(side * 1.0f * h, 0.7f * h, -0.2f * h), TurnZ(-side * 20.0f)});
            HairCap(m, c, h, p.hair);
            break;
    }
}

}  // namespace

// The positions are in different spaces. Body and legs are measured from the ground, neck and
// shoulders from the body joint, and the hand from the shoulder. Adding a hand directly to a body
// position would therefore give a wrong point.
BodyJoints JointsOf(const Build& b) {
    BodyJoints j;
    j.body = {0.0f, b.leg, 0.0f};
    j.leg_l = {-b.hip_half, b.leg, 0.0f};
    j.leg_r = {b.hip_half, b.leg, 0.0f};
    j.neck = Chest(b, {0.0f, b.torso, 0.0f});
    // Moves the joint out by only 0.3 of the arm's radius, so the arm stays partly sunk in the
    // chest. With a chest half of 0.2 and a radius of 0.05 the joint is at 0.215 and the arm's
    // inner side at 0.165.
    const float sx = b.chest_half + b.arm_radius * 0.3f;
    const float sy = b.torso - 0.07f - b.arm_radius * 0.5f;
    j.shoulder_l = Chest(b, {-sx, sy, 0.0f});
    j.shoulder_r = Chest(b, {sx, sy, 0.0f});
    j.hand = {0.0f, -b.arm - 0.03f, 0.0f};
    return j;
}

// Measured from the neck joint. Using 0.95 of the radius sinks the head slightly into the neck:
// with a neck of 0.05 and a head of 0.15 the centre is at 0.1925 and the underside at about
// 0.0425.
Vec3 HeadCentre(const Build& b) {
    return {0.0f, b.neck + b.head * 0.95f, 0.0f};
}

engine::MeshPtr MakeTorsoMesh(const HeroLook& look) {
    const Build& b = look.build;
    MeshBuilder m;
    // Hips and belt are placed without the lean, as they lie below or at the pivot. The belt,
    // centred at 0.15, covers the seam where the leaning chest begins.
    m.BevelBox({2.0f * b.waist_half + 0.04f, 0.26f, 2.0f * b.depth_half * 0.95f}, 0.03f, LegColour(look),
               LegColour(look), {{0.0f, 0.03f, 0.0f}, {}});
    m.Box({2.0f * b.waist_half + 0.08f, 0.07f, 2.0f * b.depth_half + 0.04f},
          look.garment == Garment::Robe ? look.palette.trim : Shade(look.palette.leather, 0.7f),
          {{0.0f, 0.15f, 0.0f}, {}});
    m.Box({0.08f, 0.065f, 0.02f}, look.palette.trim, {{0.0f, 0.15f, b.depth_half + 0.03f}, {}});
    Chestpiece(m, look);
    // Gear worn on the body belongs to this mesh; it depends on the weapon and not on the garment.
    if (look.gear == Gear::Bow) Quiver(m, look);
    if (look.gear == Gear::Bombs) BombBelt(m, look);
    return m.Build("Torso");
}

engine::MeshPtr MakeHeadMesh(const HeroLook& look) {
    const Build& b = look.build;
    MeshBuilder m;
    // A creep's head is metal, so its neck takes a darker metal instead of skin.
    const Vec4 neck = look.race == Race::Creep ? Shade(look.palette.metal, 0.7f) : look.palette.skin;
    m.Cylinder(b.head * 0.42f, b.head * 0.4f, b.neck + b.head * 0.4f, 8, neck, {{0.0f, -0.02f, 0.0f}, {}});
    const Vec3 c = HeadCentre(b);
    Face(m, look, c);
    Headgear(m, look, c);
    return m.Build("Head");
}

// Built hanging straight down from the shoulder at the origin to -arm. It takes no side, so left
// and right get the same shape.
engine::MeshPtr MakeArmMesh(const HeroLook& look) {
    const Build& b = look.build;
    const Palette& p = look.palette;
    const float r = b.arm_radius;
    MeshBuilder m;
    switch (look.garment) {
        case Garment::Plate:
            m.Capsule(r * 1.1f, b.arm * 0.58f, 8, p.metal, {{0.0f, -b.arm * 0.55f, 0.0f}, {}});
            // The forearm reaches up to -0.45 of the arm and the upper arm down to -0.55, so they
            // overlap at the elbow.
            m.Capsule(r, b.arm * 0.55f, 8, Shade(p.metal, 0.9f), {{0.0f, -b.arm, 0.0f}, {}});
            m.Sphere(Vec3(1.9f, 1.4f, 1.9f) * r, 8, 5, Shade(p.metal, 1.08f), {{0.0f, 0.01f, 0.0f}, {}});
            m.Sphere(Vec3(1.25f * r), 8, 5, p.leather, {{0.0f, -b.arm - 0.02f, 0.0f}, {}});
            break;
        case Garment::Robe:
            // Wider at the wrist than at the shoulder, and ending at 0.92 of the arm so the hand
            // shows below it.
            m.Cylinder(r * 2.0f, r * 1.25f, b.arm * 0.92f, 8, p.cloth, {{0.0f, -b.arm * 0.92f, 0.0f}, {}});
            m.Cylinder(r * 2.05f, r * 2.0f, 0.05f, 8, p.trim, {{0.0f, -b.arm * 0.93f, 0.0f}, {}});
            m.Sphere(Vec3(1.2f * r), 8, 5, p.skin, {{0.0f, -b.arm - 0.02f, 0.0f}, {}});
            break;
        // The braces are needed: without them the jump to a later case would skip the
        // initialisation of bare, which C++ rejects.
        case Garment::Leather: {
            const bool bare = look.race != Race::Human || BareChested(look);
            m.Capsule(r * 1.05f, b.arm * 0.6f, 8, bare ? p.skin : p.cloth,
                      {{0.0f, -b.arm * 0.58f, 0.0f}, {}});
            m.Capsule(r, b.arm * 0.5f, 8, p.skin, {{0.0f, -b.arm, 0.0f}, {}});
            m.Cylinder(r * 1.15f, r * 1.2f, b.arm * 0.3f, 8, p.leather, {{0.0f, -b.arm * 0.92f, 0.0f}, {}});
            m.Sphere(Vec3(1.2f * r), 8, 5, p.skin, {{0.0f, -b.arm - 0.02f, 0.0f}, {}});
            if (look.race == Race::Orc)  // a spiked leather pauldron
                m.Sphere(Vec3(1.8f, 1.3f, 1.8f) * r, 8, 5, p.leather, {{0.0f, 0.0f, 0.0f}, {}});
            break;
        }
        case Garment::Rags:
            m.Capsule(r, b.arm * 0.55f, 6, p.skin, {{0.0f, -b.arm * 0.53f, 0.0f}, {}});
            m.Capsule(r * 0.85f, b.arm * 0.52f, 6, p.skin, {{0.0f, -b.arm, 0.0f}, {}});
            m.Sphere(Vec3(1.3f * r), 6, 4, Shade(p.skin, 0.9f), {{0.0f, -b.arm * 0.5f, 0.0f}, {}});
            // A scrap of cloth on the upper arm, turned 20 degrees so its corners don't line up
            // with the body.
            m.Box({r * 2.2f, b.arm * 0.35f, r * 2.2f}, Shade(p.cloth, 0.9f),
                  {{0.0f, -b.arm * 0.14f, 0.0f}, TurnY(20.0f)});
            m.Sphere(Vec3(1.4f * r), 6, 4, p.skin, {{0.0f, -b.arm - 0.02f, 0.0f}, {}});
            break;
        case Garment::Iron:
            m.BevelBox({r * 2.3f, b.arm * 0.5f, r * 2.3f}, 0.02f, p.metal, p.metal,
                       {{0.0f, -b.arm * 0.25f, 0.0f}, {}});
            m.BevelBox({r * 2.7f, b.arm * 0.5f, r * 2.7f}, 0.02f, Shade(p.metal, 0.85f),
                       Shade(p.metal, 0.85f), {{0.0f, -b.arm * 0.7f, 0.0f}, {}});
            m.BevelBox({r * 3.4f, r * 3.0f, r * 3.4f}, 0.03f, Shade(p.metal, 0.7f), Shade(p.metal, 0.8f),
                       {{0.0f, -b.arm - 0.05f, 0.0f}, {}});
            // Despite its name, z spreads the spikes along x, one arm radius apart; they point
            // forward from the fist.
            for (float z : {-1.0f, 0.0f, 1.0f})  // knuckle spikes
                m.Cylinder(0.03f, 0.0f, 0.08f, 4, p.trim, {{z * r, -b.arm - 0.05f, r * 1.6f}, TurnX(90.0f)});
            for (float y : {-0.15f, -0.5f, -0.85f})
                m.Sphere(Vec3(0.02f), 6, 3, p.trim, {{r * 1.16f, b.arm * y, 0.0f}, {}});
            break;
    }
    return m.Build("Arm");
}

// Hangs from the hip at the origin. Each kind of foot ends exactly at -leg, which is ground level
// because JointsOf sets the leg joints at height leg.
engine::MeshPtr MakeLegMesh(const HeroLook& look) {
    const Build& b = look.build;
    const Palette& p = look.palette;
    const float r = b.leg_radius;
    MeshBuilder m;
    // The undead go barefoot, so their feet take the skin colour.
    const Vec4 boot = look.race == Race::Undead ? p.skin : Shade(p.leather, 0.6f);
    // Iron legs are complete here and return early. The shin stops 0.1 above the ground and the
    // boot is 0.16 high, so they overlap by 0.06.
    if (look.garment == Garment::Iron) {
        m.BevelBox({r * 2.0f, b.leg - 0.1f, r * 2.0f}, 0.02f, p.metal, p.metal,
                   {{0.0f, -0.5f * (b.leg - 0.1f), 0.0f}, {}});
        m.BevelBox({r * 2.4f, 0.16f, r * 3.2f}, 0.03f, Shade(p.metal, 0.7f), Shade(p.metal, 0.8f),
                   {{0.0f, -b.leg + 0.08f, 0.06f}, {}});
        return m.Build("Leg");
    }
    // Stops 0.04 above the ground so its rounded end stays hidden inside the foot.
    m.Capsule(r, b.leg - 0.04f, 8, LegColour(look), {{0.0f, -(b.leg - 0.04f), 0.0f}, {}});
    if (look.garment == Garment::Plate)
        m.Sphere(Vec3(1.15f * r), 8, 5, p.metal, {{0.0f, -b.leg * 0.5f, r * 0.5f}, {}});
    if (look.race == Race::Undead) {
        m.Sphere(Vec3(1.4f * r), 6, 4, Shade(p.skin, 0.9f), {{0.0f, -b.leg * 0.5f, 0.0f}, {}});
        m.Box({r * 2.2f, 0.07f, r * 4.0f}, boot, {{0.0f, -b.leg + 0.035f, 0.05f}, {}});
    } else {
        m.BevelBox({r * 2.2f, 0.14f, r * 2.9f}, 0.025f, boot, boot, {{0.0f, -b.leg + 0.07f, 0.05f}, {}});
    }
    return m.Build("Leg");
}

}  // namespace models
