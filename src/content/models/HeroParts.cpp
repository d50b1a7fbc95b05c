/*
 * Puts together the full description of one hero kind without touching the scene. The look is
 * fetched first because the rest depends on it: the joints come from its build, the meshes from
 * the look as a whole, and the glow pieces from its race, gear and headwear. AddGlows works on the
 * half-filled result, so the look has to be in place before it runs.
 */
#include "content/models/HeroParts.h"

#include "content/models/HeroBody.h"
#include "content/models/HeroGear.h"
#include "content/models/MeshBuilder.h"

namespace models {

namespace {

const Vec4 kWhite(1.0f);

engine::MeshPtr Orb(float radius) {
    return MeshBuilder().Sphere(Vec3(radius), 8, 6, kWhite).Build("Orb");
}

engine::MeshPtr Crystal() {
    MeshBuilder m;
    // The lower piece widens to a radius of 0.06 where the upper one starts to narrow from the
    // same 0.06, so the two close into a double point.
    m.Cylinder(0.0f, 0.06f, 0.08f, 5, kWhite, {{0.0f, -0.08f, 0.0f}, {}}, false);
    m.Cylinder(0.06f, 0.0f, 0.14f, 5, kWhite, {{0.0f, 0.0f, 0.0f}, {}}, false);
    return m.Build("Crystal");
}

void AddGlows(HeroParts& parts) {
    const HeroLook& look = parts.look;
    const Build& b = look.build;
    const float h = b.head;
    const Vec3 c = HeadCentre(b);
    if (look.race == Race::Undead) {
        // Both eyes go into one mesh with their offsets built in, so the piece itself sits at the
        // head's origin. Offsets scale with the head radius: at 0.21 each eye is 0.069 to the side
        // of the head's centre, 0.017 above it and 0.209 in front.
        MeshBuilder eyes;
        for (float side : {-1.0f, 1.0f})
            eyes.Sphere(Vec3(0.03f), 6, 4, kWhite,
                        {c + Vec3(side * 0.33f * h, 0.08f * h, 0.78f * h + 0.045f), {}});
        parts.glows.push_back({"Eyes", Part::Head, Vec3(0.0f), eyes.Build("Eyes"), look.palette.glow});
    }
    if (look.race == Race::Creep) {
        MeshBuilder eyes;
        for (float side : {-1.0f, 1.0f})
            eyes.Box({0.09f, 0.045f, 0.02f}, kWhite, {c + Vec3(side * 0.36f * h, 0.1f * h, 1.02f * h), {}});
        parts.glows.push_back({"Eyes", Part::Head, Vec3(0.0f), eyes.Build("Eyes"), look.palette.glow});
        MeshBuilder core;
        core.Box({0.18f, 0.1f, 0.015f}, kWhite);
        // Placed from the build so that it follows the chest: a torso of 0.62 and a half depth of
        // 0.15 put it 0.384 up and 0.164 forward, just proud of the surface.
        parts.glows.push_back({"Core", Part::Body, Vec3(0.0f, b.torso * 0.62f, b.depth_half + 0.014f),
                               core.Build("Core"), look.palette.glow});
    }
    if (look.gear == Gear::Staff) {
        const bool crystal = look.race == Race::Human && look.headwear == Headwear::PointedHat;
        parts.glows.push_back(
            {"StaffGlow", Part::WeaponR, StaffTop(), crystal ? Crystal() : Orb(0.075f), look.palette.glow});
    }
    if (look.gear == Gear::Bombs)
        parts.glows.push_back({"FuseSpark", Part::WeaponR, FuseTip(), Orb(0.035f), Rgb(1.0f, 0.75f, 0.3f)});
}

}  // namespace

HeroParts MakeHeroParts(HEROTYPE kind) {
    HeroParts parts;
    parts.look = LookOf(kind);
    const HeroLook& look = parts.look;
    const BodyJoints j = JointsOf(look.build);
    parts.joint[Index(Part::Rig)] = Vec3(0.0f);
    parts.joint[Index(Part::Body)] = j.body;
    parts.joint[Index(Part::Head)] = j.neck;
    parts.joint[Index(Part::ArmL)] = j.shoulder_l;
    parts.joint[Index(Part::ArmR)] = j.shoulder_r;
    parts.joint[Index(Part::LegL)] = j.leg_l;
    parts.joint[Index(Part::LegR)] = j.leg_r;
    // One offset serves both hands, since a joint is measured from the parent part.
    parts.joint[Index(Part::WeaponL)] = j.hand;
    parts.joint[Index(Part::WeaponR)] = j.hand;

    // Left and right limbs share a mesh, so any change to its shape shows on both sides.
    const engine::MeshPtr arm = MakeArmMesh(look);
    const engine::MeshPtr leg = MakeLegMesh(look);
    parts.mesh[Index(Part::Body)] = MakeTorsoMesh(look);
    parts.mesh[Index(Part::Head)] = MakeHeadMesh(look);
    parts.mesh[Index(Part::ArmL)] = arm;
    parts.mesh[Index(Part::ArmR)] = arm;
    parts.mesh[Index(Part::LegL)] = leg;
    parts.mesh[Index(Part::LegR)] = leg;
    parts.mesh[Index(Part::WeaponL)] = MakeLeftHandMesh(look);
    parts.mesh[Index(Part::WeaponR)] = MakeRightHandMesh(look);
    AddGlows(parts);
    return parts;
}

}  // namespace models
