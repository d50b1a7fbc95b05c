#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "content/models/HeroLook.h"
#include "engine/core/math.h"

namespace models {

// The posable parts of a hero model, each a child object named as below. The rig holds
// the whole figure (feet at its origin) so that a fall can turn it without touching the
// object above; legs hang from it, the body stands on it, and the head and arms sit on
// the body; each hand carries its weapon object.
enum class Part : int { Rig, Body, Head, ArmL, ArmR, LegL, LegR, WeaponL, WeaponR, Count };
inline constexpr size_t kPartCount = static_cast<size_t>(Part::Count);

std::string_view PartName(Part part);
Part ParentOf(Part part);  // Rig's parent is the model object itself (reported as Rig)

inline constexpr size_t Index(Part part) {
    return static_cast<size_t>(part);
}

// The clips of the hero's animation machine, by state name.
enum class AnimClip { Idle, Move, Hit, React, Strike1, Strike2, Strike3, Death };

// Idle for a name the machine does not have.
AnimClip ClipOfState(std::string_view state_name);
bool Loops(AnimClip clip);

// How a kind moves: its strike family and what its hands hold.
struct PoseStyle {
    StrikeFamily family = StrikeFamily::Melee;
    Gear gear = Gear::SwordShield;
    float depth = 0.15f;  // half the body's depth: how far a fallen figure is lifted
    float leg = 0.82f;    // hip height: how far a wide stance lowers the figure
};

PoseStyle StyleOf(const HeroLook& look);

// One pose: each part's turn from its rest as Euler angles in degrees (pitch about X,
// yaw about Y, roll about Z; a negative arm pitch raises the arm forward), shifts of
// the rig and the body from their rest, and the scale of what the right hand holds.
struct PoseAngles {
    std::array<engine::Vec3, kPartCount> euler{};
    engine::Vec3 rig_shift{0.0f};
    engine::Vec3 body_shift{0.0f};
    float held = 1.0f;

    engine::Vec3& operator[](Part p) { return euler[Index(p)]; }
    const engine::Vec3& operator[](Part p) const { return euler[Index(p)]; }
};

PoseAngles Blend(const PoseAngles& a, const PoseAngles& b, float t);

}  // namespace models
