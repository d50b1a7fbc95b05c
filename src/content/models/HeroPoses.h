#pragma once

#include "content/models/HeroRig.h"

namespace models {

// The resting stance of a style: how its hands carry what they hold.
PoseAngles StancePose(const PoseStyle& style);

// The pose of a clip at normalized time `t`: loops (idle breathing, the hop's run) take
// the fraction of t, clips that play once hold their last pose past 1. Strikes deliver
// at the machine's impact moment (0.4 of the clip): the blow lands, the arrow or bolt
// leaves, the bomb is let go.
PoseAngles PoseAt(const PoseStyle& style, AnimClip clip, float t);

// How far breathing lifts the body at idle time t (a loop of one): a smoothed
// back-and-forth rather than a sine, since every idle hero runs it every frame.
inline float IdleBob(float t) {
    const float f = t - static_cast<float>(static_cast<int>(t));
    const float u = f < 0.5f ? 2.0f * f : 2.0f - 2.0f * f;
    return 0.028f * (u * u * (3.0f - 2.0f * u) - 0.5f);
}

// Which parts a clip moves from one frame to the next (the rest keep the pose written
// when the clip began); bit i stands for Part i.
unsigned MovingParts(AnimClip clip);

// Turn of a part from Euler angles in degrees (roll, then pitch, then yaw).
engine::Quat TurnOf(const engine::Vec3& euler_deg);

}  // namespace models
