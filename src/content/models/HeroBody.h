#pragma once

#include "content/models/HeroLook.h"
#include "engine/render/render_data.h"

namespace models {

// Where the joints of a figure sit, each in its parent part's frame: legs and body on
// the rig, head and arms on the body (origin at the hips).
struct BodyJoints {
    engine::Vec3 body;  // the hips, on the rig
    engine::Vec3 leg_l, leg_r;
    engine::Vec3 neck;
    engine::Vec3 shoulder_l, shoulder_r;
    engine::Vec3 hand;  // the wrist's grip point, on an arm
};

BodyJoints JointsOf(const Build& build);

// The parts of a figure, each in its own frame: the torso from the hips up (with
// what hangs on it: belt, quiver, cape, robe), the head from the neck, one arm from
// the shoulder down (the same mesh serves both sides) and one leg from the hip down.
engine::MeshPtr MakeTorsoMesh(const HeroLook& look);
engine::MeshPtr MakeHeadMesh(const HeroLook& look);
engine::MeshPtr MakeArmMesh(const HeroLook& look);
engine::MeshPtr MakeLegMesh(const HeroLook& look);

// Centre of the head in the head's frame.
engine::Vec3 HeadCentre(const Build& build);

}  // namespace models
