/*
 * Drives a follow camera frame by frame and checks its two modes: trailing a target at a set
 * distance and height, and an approach that shortens the distance until it stops. Both modes and
 * the distance pulse work on the same `distance` field, so the tests read it between frames to see
 * which one is in control. Culling distance, ground lookup and the single-instance rule are
 * checked on the same camera.
 */
#include "camera/CamFollow.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/layers.h"
#include "engine/physics/BoxCollider.h"
#include "support/rig_fixture.h"

namespace {

using engine::Vec3;

// RigFixture is a base, so its engine and scene exist before this constructor adds objects to
// them. The camera starts far from the Npc, which makes any following visible.
class CamFollowTest : public ::testing::Test, protected rig_support::RigFixture {
  protected:
    CamFollowTest() {
        engine::GameObject& eye = scene().CreateGameObject("FollowCamera");
        eye.transform().SetPosition({0.0f, 5.0f, -20.0f});
        // Added ahead of CamFollow, whose `anim` is expected to be set before the first frame has
        // run.
        eye.AddComponent<engine::Animator>();
        follow = &eye.AddComponent<CamFollow>();
        engine::GameObject& npc = scene().CreateGameObject("Npc");
        npc.transform().SetPosition({2.0f, 1.0f, 3.0f});
        target = &npc;
    }
    CamFollow* follow = nullptr;
    engine::GameObject* target = nullptr;
};

TEST_F(CamFollowTest, StaysBehindAndAboveItsTargetLookingAtIt) {
    EXPECT_EQ(CamFollow::current.get(), follow);
    EXPECT_NE(follow->anim.get(), nullptr);
    Frames(1);
    EXPECT_EQ(follow->FloorLayer, engine::LayerMask("ENV"));
    EXPECT_EQ(follow->transform().position(), Vec3(0.0f, 5.0f, -20.0f)) << "nothing to follow";

    follow->SetTarget(target);
    EXPECT_EQ(follow->focusTarget.get(), target);
    Frames(1);
    const float dt = 1.0f / 30.0f;
    // One step from 5 toward 3 is -2 x 2 / 30, giving about 4.867. Only the height eases; x and z
    // are expected at their goal after this single frame.
    const float y = 5.0f + (3.0f - 5.0f) * 2.0f * dt;  // toward target height + 2 by heightDamping x dt
    const Vec3 at = follow->transform().position();
    EXPECT_NEAR(at.x, 2.0f, 1e-4f);
    EXPECT_NEAR(at.z, 3.0f - 6.0f, 1e-4f) << "distance 6 behind along yaw 0";
    EXPECT_NEAR(at.y, y, 1e-4f);
    // The camera looks 0.7 above the target's origin: 1.0 + 0.7 = 1.7.
    const Vec3 look = glm::normalize(Vec3(2.0f, 1.7f, 3.0f) - at);
    EXPECT_NEAR(glm::dot(follow->transform().forward(), look), 1.0f, 1e-5f);
    // Each frame leaves 28/30 of the height gap, so after 200 frames the remainder is far below
    // the tolerance.
    Frames(200);
    EXPECT_NEAR(follow->transform().position().y, 3.0f, 1e-3f);
}

TEST_F(CamFollowTest, CullingDistanceFollowsTheHeightAndIsClearedEachFrame) {
    // The starting height of 2 gives 13 x 800 + 2000 = 12400.
    EXPECT_FLOAT_EQ(follow->GetCullingDist(), (15.0f - 2.0f) * 800.0f + 2000.0f);
    // A height of 5 would give 10000, but the value already computed is returned until a frame
    // resets CullDist to 0.
    follow->height = 5.0f;
    EXPECT_FLOAT_EQ(follow->GetCullingDist(), 12400.0f) << "kept until cleared";
    follow->SetTarget(target);
    Frames(1);
    EXPECT_FLOAT_EQ(follow->CullDist, 0.0f);
    EXPECT_FLOAT_EQ(follow->GetCullingDist(), 10.0f * 800.0f + 2000.0f);
}

TEST_F(CamFollowTest, FindsTheGroundBelowOnTheEnvLayerOnly) {
    EXPECT_FLOAT_EQ(follow->FindFloorY({1.0f, 0.0f, 1.0f}), 0.0f);
    Frames(1);
    engine::GameObject& ground = scene().CreateGameObject("Ground");
    ground.SetLayer(engine::NameToLayer("ENV"));
    ground.transform().SetPosition({0.0f, 1.0f, 0.0f});
    // Centered at y 1 and one unit tall, so the top face lies at 1.5, the height expected below.
    // It reaches 5 units each way, which leaves x = 30 off the ground.
    ground.AddComponent<engine::BoxCollider>().size = {10.0f, 1.0f, 10.0f};
    engine::GameObject& roof = scene().CreateGameObject("Roof");
    roof.transform().SetPosition({0.0f, 8.0f, 0.0f});
    roof.AddComponent<engine::BoxCollider>().size = {10.0f, 1.0f, 10.0f};  // Default layer: ignored
    EXPECT_FLOAT_EQ(follow->FindFloorY({1.0f, 50.0f, 1.0f}), 1.5f);
    EXPECT_FLOAT_EQ(follow->FindFloorY({30.0f, 0.0f, 1.0f}), 0.0f) << "off the ground";
}

TEST_F(CamFollowTest, TheApproachClosesInAndStopsAtItsGoal) {
    // With a yaw of 60, the look angle may land up to 20 degrees to either side, hence the bounds
    // 40 and 80 instead of one value.
    target->transform().SetEulerAngles({0.0f, 60.0f, 0.0f});
    follow->SetnNPCTarget(target);
    EXPECT_FLOAT_EQ(follow->Redistance, 6.0f);
    EXPECT_FLOAT_EQ(follow->Reheight, 2.0f);
    EXPECT_FLOAT_EQ(follow->distance, 3.0f);
    EXPECT_GE(follow->lookAtAngle, 40.0f);
    EXPECT_LE(follow->lookAtAngle, 80.0f);
    float last = follow->distance;
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        EXPECT_LT(follow->distance, last);
        last = follow->distance;
    }
    // Ten seconds, ample for the approach to end. It stops just short of 1, so the distance is
    // bounded on both sides, and the height has come to match it.
    Frames(300);
    EXPECT_LE(follow->distance, 1.1f);
    EXPECT_GT(follow->distance, 1.0f);
    EXPECT_NEAR(follow->height, follow->distance, 1e-5f);
    const float stopped = follow->distance;
    Frames(30);
    EXPECT_FLOAT_EQ(follow->distance, stopped) << "the approach has ended";
}

TEST_F(CamFollowTest, SettingATargetStopsARunningApproach) {
    follow->SetnNPCTarget(target);
    // Three frames leave the approach unfinished; if it were still running after SetTarget, the
    // distance would keep shrinking.
    Frames(3);
    const float at = follow->distance;
    follow->SetTarget(target);
    Frames(10);
    EXPECT_FLOAT_EQ(follow->distance, at);
}

TEST_F(CamFollowTest, ADistancePulseGoesOutAndComesBackExactly) {
    follow->distance = 6.0f;
    follow->Shake(9.0f, 0.5f);
    EXPECT_TRUE(follow->OneCheck);
    // 15 frames are the 0.5 s given to Shake, enough to bring the distance from 6 to near 9. The
    // next 16 cover the way back, and the exact comparison means the old distance is restored
    // without drift.
    Frames(15);
    EXPECT_GT(follow->distance, 8.0f) << "out toward the amount";
    Frames(16);
    EXPECT_FALSE(follow->OneCheck);
    EXPECT_FLOAT_EQ(follow->distance, 6.0f);
}

TEST_F(CamFollowTest, ASecondFollowCameraLogs) {
    // The duplicate is reported as soon as the component is added, with no frame run, and the
    // first camera stays current.
    scene().CreateGameObject("Other").AddComponent<CamFollow>();
    EXPECT_EQ(capture->Count("Not Single camFollow"), 1);
    EXPECT_EQ(CamFollow::current.get(), follow);
}

}  // namespace
