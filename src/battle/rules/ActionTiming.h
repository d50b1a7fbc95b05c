#pragma once

#include <algorithm>

#include "battle/rules/BattleTypes.h"

// How long the steps of a hero's action take on screen, in seconds. The hero templates, their strike
// animations and missiles are built with these values, and the match server waits with them for an
// action to have played out on both devices, so the two must not drift apart.
namespace rules {

// Approach, Move and return hops.
constexpr float kHopSeconds = 0.5f;
// Length of a strike animation, and the moment in it at which the skill effect is delivered.
constexpr float kStrikeSeconds = 1.0f;
constexpr float kStrikeImpactSeconds = 0.4f;
// Missile templates: progress per second (2 = a flight of 0.5 s) and the upper end of a random speed
// (exactly 1 means no random speed).
constexpr float kMissileMoveSpeed = 2.0f;
constexpr float kMissileSpeedRandAdd = 1.0f;
// A single missile that strikes every target: wait between its landing and the strike, and the wait
// after the strike before the action may end.
constexpr float kSingleMissileOneShotSeconds = 0.0f;
constexpr float kSingleMissileAfterStrikeSeconds = 0.5f;
// The start banner of a match: the first turn's clock runs once it is gone, on the device and
// on the match server alike.
constexpr float kStartBannerSeconds = 3.0f;
// Added by whoever waits for an action to be over on another device (frame steps, message delivery).
constexpr float kActionSafetyMarginSeconds = 1.0f;

// The longest flight of a missile: its speed is drawn between move_speed and speed_rand_add unless
// speed_rand_add is exactly 1, so the slower end of that range decides.
constexpr float MissileFlightSeconds(float move_speed = kMissileMoveSpeed,
                                     float speed_rand_add = kMissileSpeedRandAdd) {
    const float slowest = speed_rand_add == 1.0f ? move_speed : std::min(move_speed, speed_rand_add);
    return slowest > 0 ? 1.0f / slowest : 0.0f;
}

// From the strike's impact to the end of its effect: one missile per target landing together, or a
// single missile whose landing strikes everyone and then waits; the longer of the two.
constexpr float ImpactToEndSeconds() {
    const float flight = MissileFlightSeconds();
    return flight + kSingleMissileOneShotSeconds + kSingleMissileAfterStrikeSeconds;
}

// Expected length of a whole action of this animation kind with this many targets, from the moment its
// target is given until the hero reports completion (without the safety margin).
//  - MOVE: one hop to the new floor.
//  - DIRECTLY: hop to the target, strike, hop back; missiles launched at the impact may still fly
//    during the hop back, and the action waits for them.
//  - THROW: the strike where the hero stands, then any missiles still flying after the animation.
//  - anything else: the longest of these.
constexpr float ExpectedActionSeconds(ANIM_TYPE anim, int target_count) {
    const float directly =
        kHopSeconds + std::max(kStrikeSeconds + kHopSeconds, kStrikeImpactSeconds + ImpactToEndSeconds());
    switch (anim) {
        case ANIM_TYPE::MOVE:
            return kHopSeconds;
        case ANIM_TYPE::DIRECTLY:
            return directly;
        case ANIM_TYPE::THROW:
            if (target_count <= 0) return kStrikeSeconds;
            return std::max(kStrikeSeconds, kStrikeImpactSeconds + ImpactToEndSeconds());
        default:
            return directly;
    }
}

}  // namespace rules
