/*
 * Holds the lookups that tie a hero's parts and clips to names and parents, and the blending of
 * two poses.
 */
#include "content/models/HeroRig.h"

#include <string>

namespace models {

std::string_view PartName(Part part) {
    switch (part) {
        case Part::Rig:
            return "Rig";
        case Part::Body:
            return "Body";
        case Part::Head:
            return "Head";
        case Part::ArmL:
            return "ArmL";
        case Part::ArmR:
            return "ArmR";
        case Part::LegL:
            return "LegL";
        case Part::LegR:
            return "LegR";
        case Part::WeaponL:
            return "WeaponL";
        case Part::WeaponR:
            return "WeaponR";
        case Part::Count:
            break;
    }
    // Reached for Count or a value outside the enum, so such a part has an empty name.
    return "";
}

Part ParentOf(Part part) {
    switch (part) {
        case Part::Head:
        case Part::ArmL:
        case Part::ArmR:
            return Part::Body;
        case Part::WeaponL:
            return Part::ArmL;
        case Part::WeaponR:
            return Part::ArmR;
        // Body and both legs hang from Rig. Rig also gets itself back, so a walk up the parents
        // must stop there.
        default:
            return Part::Rig;
    }
}

AnimClip ClipOfState(std::string_view name) {
    if (name == "Move") return AnimClip::Move;
    if (name == "Hit") return AnimClip::Hit;
    if (name == "React") return AnimClip::React;
    if (name == "Strike1") return AnimClip::Strike1;
    if (name == "Strike2") return AnimClip::Strike2;
    if (name == "Strike3") return AnimClip::Strike3;
    if (name == "Death") return AnimClip::Death;
    return AnimClip::Idle;
}

bool Loops(AnimClip clip) {
    return clip == AnimClip::Idle || clip == AnimClip::Move;
}

PoseStyle StyleOf(const HeroLook& look) {
    // Filled by position, so the order must follow the fields of PoseStyle: family, gear, depth,
    // leg.
    return {FamilyOf(look.gear), look.gear, look.build.depth_half, look.build.leg};
}

// Mixes angle by angle without wrapping: halfway from 170 to -170 degrees is 0, not 180. `t` is
// not clamped, so values outside 0..1 overshoot the two poses.
PoseAngles Blend(const PoseAngles& a, const PoseAngles& b, float t) {
    PoseAngles out;
    for (size_t i = 0; i < kPartCount; ++i)
        out.euler[i] = a.euler[i] + (b.euler[i] - a.euler[i]) * t;
    out.rig_shift = a.rig_shift + (b.rig_shift - a.rig_shift) * t;
    out.body_shift = a.body_shift + (b.body_shift - a.body_shift) * t;
    out.held = a.held + (b.held - a.held) * t;
    return out;
}

}  // namespace models
