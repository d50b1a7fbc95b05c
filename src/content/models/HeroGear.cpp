/*
 * Builds the meshes of held equipment out of primitive solids, in the hand's frame with the grip
 * at the origin. The two public builders switch on the gear, pass a local MeshBuilder to one
 * helper for that item and return the built mesh, or null for a hand that stays empty. The helpers
 * keep no state: they take colours from the look's palette and vary size or shape by race, build,
 * garment and headwear. StaffTop and FuseTip name fixed points on two of these meshes, so they
 * have to move together with the geometry that Staff and Bomb lay down.
 */
#include "content/models/HeroGear.h"

#include <array>
#include <cmath>

#include "content/models/MeshBuilder.h"

namespace models {

namespace {

const Vec4 kWood = Rgb(0.45f, 0.3f, 0.17f);
const Vec4 kBomb = Rgb(0.16f, 0.16f, 0.18f);
const Vec4 kString = Rgb(0.9f, 0.88f, 0.8f);
const Vec4 kBone = Rgb(0.86f, 0.83f, 0.72f);

// A blade along +Z from the grip, flat in the YZ plane so it reads from the side.
void Sword(MeshBuilder& m, const HeroLook& look) {
    const Palette& p = look.palette;
    const float length = look.race == Race::Dwarf ? 0.55f : look.race == Race::Orc ? 0.78f : 0.72f;
    const float width = look.race == Race::Orc ? 0.12f : 0.075f;
    // The undead blade takes the palette's metal, so a rusty palette gives a rusty sword; other
    // races get the same bright steel whatever their metal.
    const Vec4 steel = look.race == Race::Undead ? p.metal : Rgb(0.82f, 0.84f, 0.88f);
    m.Cylinder(0.026f, 0.026f, 0.17f, 6, p.leather, {{0.0f, 0.0f, -0.07f}, TurnX(90.0f)});
    m.Sphere(Vec3(0.037f), 6, 4, p.trim, {{0.0f, 0.0f, -0.08f}, {}});
    m.Box({0.04f, 0.24f, 0.045f}, p.trim, {{0.0f, 0.0f, 0.11f}, {}});
    // A box is placed by its centre, hence half the length: a human blade runs from 0.13, just
    // inside the guard, to 0.85.
    m.Box({0.022f, width, length}, steel, {{0.0f, 0.0f, 0.13f + 0.5f * length}, {}});
    // This strip starts at the same 0.13 but stops at nine tenths of the blade. It is 0.002
    // thicker than the blade, so it stands 0.001 proud on both sides instead of sharing a surface
    // with it.
    m.Box({0.024f, width * 0.25f, length * 0.9f}, Shade(steel, 0.8f),
          {{0.0f, 0.0f, 0.13f + 0.45f * length}, {}});
    // The right-hand turn applies first and spins the four-sided cone about its own axis; the left
    // one then lays it along +Z, closing the blade's far end.
    m.Cylinder(width * 0.5f, 0.0f, 0.1f, 4, steel,
               {{0.0f, 0.0f, 0.13f + length}, TurnX(90.0f) * TurnY(45.0f)});
}

void Shield(MeshBuilder& m, const HeroLook& look) {
    const Palette& p = look.palette;
    // Strapped to the forearm, turned half outward so it shows from ahead and the side.
    const Vec3 normal = glm::normalize(Vec3(-0.75f, 0.0f, 0.65f));
    // Takes +Y onto the normal, so in the shapes below Y is the shield's thickness and X and Z
    // span its face.
    const Quat face = TurnYTo(normal);
    // Up the forearm from the grip, then 0.1 outward along the normal to stand off the arm.
    const Vec3 at = Vec3(0.0f, 0.2f, 0.02f) + normal * 0.1f;
    if (look.race == Race::Orc) {  // planks bound with iron
        m.BevelBox({0.5f, 0.05f, 0.62f}, 0.015f, p.leather, p.leather, {at, face});
        // The offset is rotated by the same turn as the planks, so the two bands stay parallel to
        // them at 0.2 either side of the middle.
        for (float z : {-0.2f, 0.2f})
            m.Box({0.54f, 0.06f, 0.05f}, p.metal, {at + face * Vec3(0.0f, 0.01f, z), face});
        m.Sphere(Vec3(0.07f, 0.05f, 0.07f), 8, 4, p.metal, {at + normal * 0.03f, face});
        return;
    }
    const float r = look.race == Race::Dwarf ? 0.27f : 0.31f;
    // The disc starts 0.02 behind the centre and is 0.045 thick, so its front lies at 0.025. The
    // stripe below reaches 0.012 + 0.025 = 0.037 and therefore shows above it.
    m.Cylinder(r, r, 0.045f, 14, look.race == Race::Undead ? Shade(p.cloth, 1.4f) : p.cloth,
               {at - normal * 0.02f, face}, false);
    m.Torus(r, 0.028f, 14, 4, p.metal, {at + normal * 0.01f, face});
    m.Sphere(Vec3(0.075f, 0.05f, 0.075f), 8, 4, p.metal, {at + normal * 0.03f, face});
    m.Box({0.06f, 0.05f, 2.0f * r * 0.8f}, p.trim, {at + normal * 0.012f, face});
}

void Staff(MeshBuilder& m, const HeroLook& look) {
    const Palette& p = look.palette;
    const Vec3 top = StaffTop();
    // The foot of the staff just clears the ground below the hanging hand.
    const Build& b = look.build;
    // Legs plus torso give the height of the trunk; taking off the arm and the small offsets
    // leaves the distance from the grip down to the staff's foot. It follows the build, so a
    // change in proportions resizes the staff.
    const float foot = b.leg + b.torso - 0.07f - 0.5f * b.arm_radius - b.arm - 0.03f - 0.05f;
    // Rises from -foot to 0.1 below StaffTop, that is to 1.02, leaving the end for the race's
    // ornament.
    m.Cylinder(0.032f, 0.036f, foot + top.y - 0.1f, 6, kWood, {{0.0f, -foot, 0.0f}, {}});
    m.Cylinder(0.045f, 0.045f, 0.16f, 6, p.leather, {{0.0f, -0.08f, 0.0f}, {}});
    switch (look.race) {
        case Race::Human:
            // Robe alone would also match the wizard, who wears one too; the bare head is what
            // tells the cleric apart.
            if (look.garment == Garment::Robe && look.headwear == Headwear::None) {  // a cleric's sun ring
                m.Torus(0.12f, 0.02f, 12, 4, p.metal, {top, TurnZ(90.0f)});
                m.Cylinder(0.05f, 0.03f, 0.1f, 6, p.metal, {top - Vec3(0.0f, 0.2f, 0.0f), {}});
            } else {  // prongs round a crystal
                for (int i = 0; i < 3; ++i) {
                    const float a = glm::radians(120.0f * static_cast<float>(i));
                    // Directions 120 degrees apart in the XZ plane: i = 1 gives about (0.87, 0,
                    // -0.5). Adding 0.4 of it to the up vector leans the prong outward by about 22
                    // degrees.
                    const Vec3 out(std::sin(a), 0.0f, std::cos(a));
                    m.Cylinder(0.015f, 0.008f, 0.2f, 4, p.trim,
                               {top - Vec3(0.0f, 0.14f, 0.0f), TurnYTo(out * 0.4f + Vec3(0.0f, 1.0f, 0.0f))});
                }
            }
            break;
        case Race::Orc:
            if (look.garment == Garment::Robe) {  // a forked branch
                for (float side : {-1.0f, 1.0f})
                    m.Cylinder(0.028f, 0.012f, 0.3f, 5, kWood,
                               {top - Vec3(0.0f, 0.15f, 0.0f), TurnYTo({0.0f, 1.0f, side * 0.45f})});
            } else {  // a beast's skull with feathers
                m.Sphere(Vec3(0.08f, 0.07f, 0.09f), 8, 5, kBone, {top - Vec3(0.0f, 0.12f, 0.0f), {}});
                for (float side : {-1.0f, 1.0f})
                    m.Box({0.02f, 0.22f, 0.05f}, Rgb(0.75f, 0.2f, 0.12f),
                          {top - Vec3(side * 0.08f, 0.3f, 0.0f), TurnZ(side * 15.0f)});
            }
            break;
        // Also takes any race without a case above, so a dwarf or creep given a staff would carry
        // the skull.
        default:  // the dead carry a skull
            m.Sphere(Vec3(0.085f, 0.08f, 0.09f), 8, 5, kBone, {top - Vec3(0.0f, 0.14f, 0.0f), {}});
            // The jaw: subtracting a negative Z moves it 0.02 forward of the skull.
            m.Box({0.1f, 0.04f, 0.08f}, Shade(kBone, 0.8f), {top - Vec3(0.0f, 0.22f, -0.02f), {}});
            break;
    }
}

// Everything is centred on X = 0, so one shape serves either hand.
void Axe(MeshBuilder& m, const HeroLook& look) {
    const Palette& p = look.palette;
    m.Cylinder(0.028f, 0.028f, 0.66f, 6, kWood, {{0.0f, 0.0f, -0.12f}, TurnX(90.0f)});
    m.BevelBox({0.04f, 0.34f, 0.17f}, 0.012f, p.metal, p.metal, {{0.0f, 0.11f, 0.44f}, {}});
    m.Box({0.046f, 0.36f, 0.035f}, Shade(p.metal, 1.25f), {{0.0f, 0.12f, 0.53f}, {}});
    // The half turn points the spike to -Y, from the head's lower edge at 0.11 - 0.17 = -0.06 down
    // to -0.16.
    m.Cylinder(0.03f, 0.0f, 0.1f, 4, p.metal, {{0.0f, -0.06f, 0.44f}, TurnX(180.0f)});
}

void Dagger(MeshBuilder& m, const HeroLook& look) {
    const Palette& p = look.palette;
    m.Cylinder(0.022f, 0.022f, 0.11f, 6, p.leather, {{0.0f, 0.0f, -0.05f}, TurnX(90.0f)});
    m.Box({0.03f, 0.13f, 0.03f}, p.trim, {{0.0f, 0.0f, 0.07f}, {}});
    m.Box({0.014f, 0.055f, 0.3f}, p.metal, {{0.0f, 0.0f, 0.23f}, {}});
    m.Cylinder(0.028f, 0.0f, 0.08f, 4, p.metal, {{0.0f, 0.0f, 0.38f}, TurnX(90.0f) * TurnY(45.0f)});
}

void Bomb(MeshBuilder& m, const HeroLook& look) {
    const Vec3 at(0.0f, 0.02f, 0.06f);
    m.Sphere(Vec3(0.12f), 10, 6, kBomb, {at, {}});
    m.Torus(0.118f, 0.013f, 12, 4, look.palette.trim, {at, {}});
    m.Cylinder(0.035f, 0.035f, 0.05f, 6, look.palette.trim, {at + Vec3(0.0f, 0.1f, 0.0f), {}});
    // The fuse starts at y = 0.16 and leans 15 degrees forward over 0.09, ending near (0, 0.247,
    // 0.083). FuseTip holds a rounded copy of that point, so change both together.
    m.Cylinder(0.009f, 0.009f, 0.09f, 4, Rgb(0.6f, 0.55f, 0.4f),
               {at + Vec3(0.0f, 0.14f, 0.0f), TurnX(15.0f)});
}

void Bow(MeshBuilder& m, const HeroLook& look) {
    const float half = look.race == Race::Dwarf ? 0.42f : 0.56f;
    const float bulge = 0.15f;
    // The limbs curve back from the grip toward the archer; the string joins their tips.
    constexpr int kSteps = 8;
    // One more point than segments, because the second loop reads the point after the current one.
    std::array<Vec3, kSteps + 1> arc{};
    for (int i = 0; i <= kSteps; ++i) {
        const float y = -half + 2.0f * half * static_cast<float>(i) / kSteps;
        const float u = y / half;
        // A parabola: the grip at u = 0 stays at z = 0, u = 0.5 gives -0.0375 and the tips at u =
        // 1 or -1 reach -0.15, where the string is placed.
        arc[static_cast<size_t>(i)] = {0.0f, y, -bulge * u * u};
    }
    for (int i = 0; i < kSteps; ++i) {
        const Vec3 a = arc[static_cast<size_t>(i)];
        const Vec3 d = arc[static_cast<size_t>(i) + 1] - a;
        // Each piece starts 0.01 early and is 0.02 longer than its step, so neighbours overlap and
        // no gap opens at the bends. The first and last are thinner to taper the limbs.
        m.Capsule(i == 0 || i == kSteps - 1 ? 0.022f : 0.032f, glm::length(d) + 0.02f, 6, kWood,
                  {a - glm::normalize(d) * 0.01f, TurnYTo(d)});
    }
    m.Cylinder(0.034f, 0.034f, 0.16f, 6, look.palette.leather, {{0.0f, -0.08f, 0.0f}, {}});
    m.Box({0.012f, 2.0f * half, 0.012f}, kString, {{0.0f, 0.0f, -bulge}, {}});
}

}  // namespace

// Staff measures its shaft and ornaments down from this point, so changing it moves them too.
Vec3 StaffTop() {
    return {0.0f, 1.12f, 0.0f};
}

Vec3 FuseTip() {
    return {0.0f, 0.24f, 0.085f};
}

// Returns null for a bow, which is held in the left hand, and for bare fists; callers must handle
// that.
engine::MeshPtr MakeRightHandMesh(const HeroLook& look) {
    MeshBuilder m;
    switch (look.gear) {
        case Gear::SwordShield:
            Sword(m, look);
            break;
        case Gear::Staff:
            Staff(m, look);
            break;
        case Gear::TwoAxes:
            Axe(m, look);
            break;
        case Gear::TwoDaggers:
            Dagger(m, look);
            break;
        case Gear::Bombs:
            Bomb(m, look);
            break;
        case Gear::Bow:
        case Gear::IronFists:
            return nullptr;
    }
    return m.Build("RightHand");
}

// Paired axes and daggers call the same helper as the right hand; staff and bombs leave this hand
// empty, giving null.
engine::MeshPtr MakeLeftHandMesh(const HeroLook& look) {
    MeshBuilder m;
    switch (look.gear) {
        case Gear::SwordShield:
            Shield(m, look);
            break;
        case Gear::Bow:
            Bow(m, look);
            break;
        case Gear::TwoAxes:
            Axe(m, look);
            break;
        case Gear::TwoDaggers:
            Dagger(m, look);
            break;
        case Gear::Staff:
        case Gear::Bombs:
        case Gear::IronFists:
            return nullptr;
    }
    return m.Build("LeftHand");
}

}  // namespace models
