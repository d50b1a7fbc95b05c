/*
 * Checks the pose functions as plain calculations, without an engine or a scene. PoseAt takes a
 * style, a clip and a time counted in clip lengths, and returns Euler angles for each part
 * together with the rig's shift and the scale of the held item. Most tests run over the styles of
 * all 17 kinds, because a clip can come out differently for each. The rules checked here are the
 * ones the poser leans on: which parts a clip may change, where it ends, and that strikes return
 * to the stance.
 */
#include "content/models/HeroPoses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/rules/ActionTiming.h"
#include "content/models/HeroLook.h"

namespace {

using models::AnimClip;
using models::Part;
using models::PoseAngles;
using models::PoseStyle;

constexpr AnimClip kClips[] = {AnimClip::Idle,    AnimClip::Move,    AnimClip::Hit,     AnimClip::React,
                               AnimClip::Strike1, AnimClip::Strike2, AnimClip::Strike3, AnimClip::Death};

std::vector<PoseStyle> AllStyles() {
    std::vector<PoseStyle> styles;
    for (int k = 1; k <= 17; ++k)
        styles.push_back(models::StyleOf(models::LookOf(static_cast<HEROTYPE>(k))));
    return styles;
}

// The length of the difference between two Euler triples, in degrees, taken for the part where it
// is largest. Turns of 30 and 40 on two axes give 50. This is not the true angle between
// rotations: a full spin counts as 360. The rig's shift and the held item are not compared.
float Largest(const PoseAngles& a, const PoseAngles& b) {
    float most = 0.0f;
    for (size_t i = 0; i < models::kPartCount; ++i)
        most = std::max(most, glm::length(a.euler[i] - b.euler[i]));
    return most;
}

TEST(HeroPoses, PartsAClipDoesNotMoveHoldTheirPoseThroughIt) {
    // The poser writes only a clip's moving parts after easing in; the others must not change.
    for (const PoseStyle& style : AllStyles())
        for (AnimClip clip : kClips) {
            // A bit mask in which bit i stands for the part with index i.
            const unsigned moving = models::MovingParts(clip);
            const PoseAngles first = models::PoseAt(style, clip, 0.0f);
            for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
                const PoseAngles pose = models::PoseAt(style, clip, t);
                for (size_t i = 0; i < models::kPartCount; ++i) {
                    if (moving & (1u << i)) continue;
                    ASSERT_EQ(pose.euler[i], first.euler[i]) << "clip " << static_cast<int>(clip) << " part "
                                                             << models::PartName(static_cast<Part>(i));
                    // The shift has no bit of its own and goes with the rig, just as the held
                    // scale goes with the right weapon. A clip that changes either must therefore
                    // list that part as moving.
                    if (i == models::Index(Part::Rig)) {
                        ASSERT_EQ(pose.rig_shift, first.rig_shift);
                    }
                    if (i == models::Index(Part::WeaponR)) {
                        ASSERT_EQ(pose.held, first.held);
                    }
                }
            }
        }
}

TEST(HeroPoses, LoopsWrapAndOneShotClipsHoldTheirEnd) {
    for (const PoseStyle& style : AllStyles()) {
        // The times lie exactly two rounds apart, so a loop must give the same pose up to
        // rounding. One-shot clips stop at 1, and there the match is exact.
        for (AnimClip loop : {AnimClip::Idle, AnimClip::Move})
            EXPECT_LT(Largest(models::PoseAt(style, loop, 0.3f), models::PoseAt(style, loop, 2.3f)), 1e-3f);
        for (AnimClip once : {AnimClip::Hit, AnimClip::Strike2, AnimClip::Death})
            EXPECT_EQ(Largest(models::PoseAt(style, once, 1.0f), models::PoseAt(style, once, 7.5f)), 0.0f);
    }
}

TEST(HeroPoses, BreathingIsSmallAndSeamless) {
    float low = 1.0f, high = -1.0f;
    for (float t = 0.0f; t < 1.0f; t += 0.01f) {
        low = std::min(low, models::IdleBob(t));
        high = std::max(high, models::IdleBob(t));
        // Limits the step for a hundredth of the cycle. A sine wave 0.05 from bottom to top moves
        // by at most 0.025 * 2 * pi * 0.01, about 0.0016, so smooth breathing passes and a jump
        // does not. The last steps reach the seam at 1.
        EXPECT_LT(std::abs(models::IdleBob(t + 0.01f) - models::IdleBob(t)), 0.002f) << t;
    }
    EXPECT_GT(high - low, 0.02f);  // visible
    EXPECT_LT(high - low, 0.05f);  // but only breathing
    EXPECT_NEAR(models::IdleBob(0.0f), models::IdleBob(0.9999f), 1e-3f);
}

TEST(HeroPoses, EveryClipLeavesTheStanceAndStrikesDifferFromEachOther) {
    for (const PoseStyle& style : AllStyles()) {
        const PoseAngles stance = models::StancePose(style);
        for (AnimClip clip : {AnimClip::Move, AnimClip::Hit, AnimClip::React, AnimClip::Strike1,
                              AnimClip::Strike2, AnimClip::Strike3, AnimClip::Death}) {
            // The widest moment of the whole clip counts, since several clips start and end in the
            // stance.
            float most = 0.0f;
            for (float t = 0.0f; t <= 1.0f; t += 0.05f)
                most = std::max(most, Largest(models::PoseAt(style, clip, t), stance));
            EXPECT_GT(most, 12.0f) << "clip " << static_cast<int>(clip);
        }
        // At the impact moment the three strikes are three different poses.
        const float impact = rules::kStrikeImpactSeconds / rules::kStrikeSeconds + 0.01f;
        // Pose times are fractions of the strike, which is why the impact in seconds is divided by
        // the strike's length. The added 0.01 looks just past that moment.
        const PoseAngles s1 = models::PoseAt(style, AnimClip::Strike1, impact);
        const PoseAngles s2 = models::PoseAt(style, AnimClip::Strike2, impact);
        const PoseAngles s3 = models::PoseAt(style, AnimClip::Strike3, impact);
        EXPECT_GT(Largest(s1, s2), 20.0f);
        EXPECT_GT(Largest(s2, s3), 20.0f);
        EXPECT_GT(Largest(s1, s3), 20.0f);
    }
}

TEST(HeroPoses, StrikesEndWhereTheyBeganSoTheHeroSettlesBackToIdle) {
    for (const PoseStyle& style : AllStyles())
        for (AnimClip clip :
             {AnimClip::Strike1, AnimClip::Strike2, AnimClip::Strike3, AnimClip::Hit, AnimClip::React}) {
            const PoseAngles end = models::PoseAt(style, clip, 1.0f);
            const PoseAngles stance = models::StancePose(style);
            for (size_t i = 0; i < models::kPartCount; ++i) {
                // A full turn (the spin) is the stance again.
                const engine::Quat a = models::TurnOf(end.euler[i]);
                const engine::Quat b = models::TurnOf(stance.euler[i]);
                // A quaternion and its negative are the same rotation, so the sign of the dot
                // product is dropped. A value of 0.9999 allows about 1.6 degrees. Comparing Euler
                // angles would fail here, as a finished spin differs from the stance by 360.
                EXPECT_GT(std::abs(glm::dot(a, b)), 0.9999f)
                    << "clip " << static_cast<int>(clip) << " part " << i;
            }
            EXPECT_LT(glm::length(end.rig_shift), 1e-4f);
            EXPECT_FLOAT_EQ(end.held, 1.0f);
        }
}

TEST(HeroPoses, TheBombLeavesTheHandAtTheImpactAndANewOneComesBack) {
    PoseStyle bomber = models::StyleOf(models::LookOf(HEROTYPE::DWARF_ENGINEER));
    const float impact = rules::kStrikeImpactSeconds / rules::kStrikeSeconds;
    for (AnimClip clip : {AnimClip::Strike1, AnimClip::Strike2, AnimClip::Strike3}) {
        // The scale must stay near full until shortly before the impact and be exactly zero soon
        // after it. The end value of 1 lets the strike pass into idle without the bomb changing
        // size.
        EXPECT_GT(models::PoseAt(bomber, clip, impact - 0.05f).held, 0.9f);
        EXPECT_EQ(models::PoseAt(bomber, clip, impact + 0.03f).held, 0.0f);
        EXPECT_EQ(models::PoseAt(bomber, clip, 0.7f).held, 0.0f);
        EXPECT_FLOAT_EQ(models::PoseAt(bomber, clip, 1.0f).held, 1.0f);
    }
}

TEST(HeroPoses, TheFallEndsOnTheBack) {
    for (const PoseStyle& style : AllStyles()) {
        const PoseAngles down = models::PoseAt(style, AnimClip::Death, 1.0f);
        // The whole fall is carried by the rig, whose quarter turn about X takes the other parts
        // along.
        EXPECT_FLOAT_EQ(down[Part::Rig].x, -90.0f);
        EXPECT_GT(down.rig_shift.y, style.depth);  // lifted so the back lies on the ground
    }
}

TEST(HeroPoses, TurnOfMatchesTheEnginesEulerOrder) {
    // Turns about a single axis cannot show a wrong order, so some cases combine two or three. One
    // goes beyond 180 degrees.
    for (const engine::Vec3 e : {engine::Vec3(30, 0, 0), engine::Vec3(0, -45, 0), engine::Vec3(-80, 70, 0),
                                 engine::Vec3(10, 20, 30), engine::Vec3(-200, 0, 15)}) {
        const engine::Quat mine = models::TurnOf(e);
        const engine::Quat engine_turn = engine::QuatFromEuler(e);
        EXPECT_GT(std::abs(glm::dot(mine, engine_turn)), 0.99999f) << e.x << " " << e.y << " " << e.z;
    }
}

}  // namespace
