#pragma once

#include "content/models/HeroLook.h"
#include "engine/render/render_data.h"

namespace models {

// What each hand holds, in the hand's frame: origin at the grip, the arm hanging along
// -Y, forward +Z. None when the hand is empty (a caster's left, the iron fists).
engine::MeshPtr MakeRightHandMesh(const HeroLook& look);
engine::MeshPtr MakeLeftHandMesh(const HeroLook& look);

// The top of a staff, where its glow sits, in the right hand's frame.
engine::Vec3 StaffTop();
// The tip of the held bomb's fuse, in the right hand's frame.
engine::Vec3 FuseTip();

}  // namespace models
