/*
 * Exercises the battle camera rig on a bare scene: what it applies at creation, how it eases
 * toward a framing, how a hit-stop slows time, and how drags are limited. Rig() must follow any
 * change to screen or profile, because those are read when the rig is made. Following also needs
 * Battle(), since the rig stays put until a match is playing. Each frame then moves the rig and
 * its camera child part of the way to their goals, except while a hit-stop holds it.
 */
#include "camera/CamManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "heroes/HeroActor.h"
#include "support/rig_fixture.h"

namespace {

using engine::Vec3;

class CamManagerTest : public ::testing::Test, protected rig_support::RigFixture {
  protected:
    // Angular distance in degrees between the rig's rotation and the one of the angles.
    float DegreesFrom(const Vec3& euler) const {
        // The dot product is the cosine of half the angle between the rotations, with either sign
        // meaning the same turn. A value of about 0.906 gives 50 degrees; rounding above 1 would
        // make acos return NaN without the cap.
        const float d = std::abs(glm::dot(rig->transform().rotation(), engine::QuatFromEuler(euler)));
        return glm::degrees(2.0f * std::acos(std::min(1.0f, d)));
    }
    static void ExpectNear(const Vec3& got, const Vec3& want, float tolerance, const char* what) {
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(got[c], want[c], tolerance) << what << " axis " << c;
    }
};

TEST_F(CamManagerTest, LandscapeScreensSetTheFieldOfViewAtCreation) {
    struct Case {
        int width, height;
        float fov;
    };
    // Landscape sizes use height / width x 93, so 1920x1080 gives 0.5625 x 93 = 52.3125 and the
    // wider 2340x1080 about 42.92. Portrait and square screens get a plain 50.
    for (const Case c :
         {Case{1920, 1080, 1080.0f / 1920.0f * 93.0f}, Case{2340, 1080, 1080.0f / 2340.0f * 93.0f},
          Case{1080, 1920, 50.0f}, Case{1000, 1000, 50.0f}}) {
        engine.screen().width = c.width;
        engine.screen().height = c.height;
        CamManager& made = Rig();
        EXPECT_NEAR(made.myMainCam->fieldOfView, c.fov, 1e-4f) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(made.SizeFov, 50.0f) << "the zoom starts apart from the view";
        // The old rig has to be gone before the next pass, or the new one would count as a second
        // rig. Destruction takes effect with the frame that follows.
        scene().Destroy(made.gameObject());
        Frames(1);
    }
    engine.screen().width = 1920;
    engine.screen().height = 1080;
    EXPECT_NEAR(Rig().myMainCam->fieldOfView, 52.3125f, 1e-4f);
}

TEST_F(CamManagerTest, CreationAppliesTheStoredGraphicsSettings) {
    Rig();
    EXPECT_EQ(engine.screen().vsync_count, 2) << "a fresh profile runs at 30 frames per second";
    EXPECT_TRUE(engine.screen().shadows);
    EXPECT_TRUE(engine.screen().post_processing);
    scene().Destroy(rig->gameObject());
    Frames(1);

    // The stored effect flags are inverted: 1 turns shadows and post-processing off. For the frame
    // rate, 1 means a vsync count of 1 instead of 2.
    data->SetFps(1);
    data->SetShadowFx(1);
    data->SetScreenFx(1);
    const int render_width = engine.screen().render_width;
    Rig();
    EXPECT_EQ(engine.screen().vsync_count, 1);
    EXPECT_FALSE(engine.screen().shadows);
    EXPECT_FALSE(engine.screen().post_processing);
    EXPECT_EQ(engine.screen().render_width, render_width) << "the resolution is left alone";
    EXPECT_EQ(CamManager::current.get(), rig);
    EXPECT_EQ(rig->SpawnPoint, Vec3(0.0f));
}

TEST_F(CamManagerTest, IdleWithoutARunningMatch) {
    Rig();
    // Away from the spawn point, so that any following would show as movement.
    rig->transform().SetPosition({3.0f, 1.0f, 0.0f});
    Frames(5);
    EXPECT_EQ(rig->transform().position(), Vec3(3.0f, 1.0f, 0.0f)) << "no battle controller";
    Battle(/*playing=*/false);
    Frames(5);
    EXPECT_EQ(rig->transform().position(), Vec3(3.0f, 1.0f, 0.0f)) << "the match has not started";
}

TEST_F(CamManagerTest, TheBattlefieldFramingEasesTowardItsGoal) {
    Rig();
    Battle();
    rig->transform().SetPosition({3.0f, 0.0f, 0.0f});
    rig->transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    // Starting the camera child at zero makes its first step exactly k times the goal.
    rig->CameraTransform->transform().SetLocalPosition(Vec3(0.0f));
    rig->OnDragRot(10.0f);
    Frames(1);
    // The share of the gap closed in one 1/30 s frame, about 0.133. The position goes from 3 to
    // 2.6, and the camera child from 0 to about (0, 0.69, -1.73).
    const float k = 4.0f / 30.0f;
    ExpectNear(rig->transform().position(), {3.0f * (1.0f - k), 0.0f, 0.0f}, 1e-5f,
               "one step of the position");
    ExpectNear(eye().localPosition(), Vec3(0.0f, 5.2f, -13.0f) * k, 1e-4f, "one step of the distance");
    // CamDist already holds the full goal after one frame; only the camera child eases toward it.
    EXPECT_FLOAT_EQ(rig->CamDist, 13.0f);
    Frames(120);
    ExpectNear(rig->transform().position(), Vec3(0.0f), 1e-3f, "at the spawn point");
    EXPECT_LT(DegreesFrom({40.0f, 10.0f, 0.0f}), 0.05f) << "pitch 40, yaw RotY";
    ExpectNear(eye().localPosition(), {0.0f, 5.2f, -13.0f}, 1e-3f, "13 back, 0.4 of it up");
}

TEST_F(CamManagerTest, FramingAHeroChasesItsPointAndTurnsToTheSide) {
    Rig();
    Battle();
    auto& hero = scene().CreateGameObject("Hero").AddComponent<HeroActor>();
    engine::GameObject& point = scene().CreateGameObject("Chase");
    point.transform().SetPosition({-4.0f, 0.0f, 8.0f});

    // Hero and chase point are set separately. The hero alone brings pitch 10, yaw -50 and a
    // distance of 6, with the camera raised by 0.4 x 6 = 2.4.
    rig->SetTarget(&hero);  // without a point: only the turn and the distance change
    Frames(120);
    ExpectNear(rig->transform().position(), Vec3(0.0f), 1e-4f, "stays without a point");
    EXPECT_LT(DegreesFrom({10.0f, -50.0f, 0.0f}), 0.05f) << "own board aimed: yaw -50";
    ExpectNear(eye().localPosition(), {0.0f, 2.4f, -6.0f}, 1e-3f, "6 back");

    rig->SetTargetTrans(&point);
    Frames(120);
    ExpectNear(rig->transform().position(), point.transform().position(), 1e-3f, "at the point");

    rig->SetTarget(nullptr);
    Frames(120);
    ExpectNear(rig->transform().position(), Vec3(0.0f), 1e-3f, "back over the battlefield");
    EXPECT_LT(DegreesFrom({40.0f, 0.0f, 0.0f}), 0.05f);
    rig->SetTarget(&hero);
    // Destroyed while still framed: the rig must notice the loss itself, as nobody calls
    // SetTarget(nullptr) here. The chase point still exists, yet the rig is expected to stay over
    // the battlefield.
    scene().Destroy(hero.gameObject());  // gone at the end of the next frame
    Frames(120);
    ExpectNear(rig->transform().position(), Vec3(0.0f), 1e-3f, "a framed hero that is gone counts as none");
}

TEST_F(CamManagerTest, AHitStopsTimeBrieflyAndHoldsTheRig) {
    Rig();
    Battle();
    rig->transform().SetPosition({2.0f, 0.0f, 0.0f});
    rig->DamageShake();
    EXPECT_TRUE(rig->DamageFirstCheck);
    // The hit-stop has two phases: 0.3 s at normal speed, then 0.02 s of game time at scale 0.1,
    // which lasts 0.2 s in real time. That makes 0.5 s in total, with about 6 slowed frames.
    int frames = 0;
    int slowed_frames = 0;
    while (rig->DamageFirstCheck && frames < 100) {
        Frames(1);
        ++frames;
        if (engine.time().time_scale == 0.1f) ++slowed_frames;
        // Checked only while the flag is up, because the rig may move again in the frame that ends
        // the hit-stop.
        if (rig->DamageFirstCheck) {
            EXPECT_EQ(rig->transform().position(), Vec3(2.0f, 0.0f, 0.0f)) << frames;
        }
        // Were this second call to restart the sequence, the total would exceed the 0.5 s checked
        // below.
        if (frames == 5) rig->DamageShake();  // a hit during the hit-stop changes nothing
    }
    EXPECT_NEAR(engine.time().unscaled_time, 0.5, 0.05) << "0.3 s, then 0.02 s at a tenth of the speed";
    EXPECT_GE(slowed_frames, 5);
    EXPECT_LE(slowed_frames, 7);
    EXPECT_EQ(engine.time().time_scale, 1.0f);
    Frames(1);
    EXPECT_LT(rig->transform().position().x, 2.0f) << "following again";
}

TEST_F(CamManagerTest, TwoHitsHalfASecondApartGiveTwoHitStops) {
    Rig();
    Battle();
    int slowdowns = 0;
    bool was_slow = false;
    rig->DamageShake();
    const double first = engine.time().time;
    bool second_done = false;
    for (int i = 0; i < 60; ++i) {
        // Measured in game time, where one hit-stop takes about 0.32 s, so the first has ended and
        // the second call is accepted.
        if (!second_done && engine.time().time - first >= 0.5) {
            rig->DamageShake();
            EXPECT_TRUE(rig->DamageFirstCheck);
            second_done = true;
        }
        Frames(1);
        const bool slow = engine.time().time_scale < 1.0f;
        // Counts changes from normal to slow, so several slowed frames in a row make one slowdown.
        if (slow && !was_slow) ++slowdowns;
        was_slow = slow;
    }
    EXPECT_TRUE(second_done);
    EXPECT_EQ(slowdowns, 2);
    EXPECT_FALSE(rig->DamageFirstCheck);
}

TEST_F(CamManagerTest, HidingTheRigDuringAHitStopLeavesTimeRunning) {
    Rig();
    rig->DamageShake();
    // The first phase lasts about 9 frames and the slow one about 6, so frame 11 falls inside the
    // slowdown.
    Frames(11);
    ASSERT_EQ(engine.time().time_scale, 0.1f);
    // Deactivation must undo the hit-stop at once. Otherwise the whole game would stay at a tenth
    // of its speed, and the raised flag would block later hits.
    rig->gameObject().SetActive(false);
    EXPECT_EQ(engine.time().time_scale, 1.0f);
    EXPECT_FALSE(rig->DamageFirstCheck);
    rig->gameObject().SetActive(true);
    rig->DamageShake();
    EXPECT_TRUE(rig->DamageFirstCheck) << "a new hit-stop can start";
}

TEST_F(CamManagerTest, ZoomAndTurnStayInTheirRanges) {
    Rig();
    struct Zoom {
        float drag, fov;
    };
    // Drags add up from the limited value, within 45 to 60: 50 - 3 = 47, then 37 becomes 45, 49,
    // then 79 becomes 60. The last drag gives 57.5, showing that no excess past a limit is
    // remembered.
    for (const Zoom z : {Zoom{3.0f, 47.0f}, Zoom{10.0f, 45.0f}, Zoom{-4.0f, 49.0f}, Zoom{-30.0f, 60.0f},
                         Zoom{-1.0f, 60.0f}, Zoom{2.5f, 57.5f}}) {
        rig->OnDragSize(z.drag);
        EXPECT_FLOAT_EQ(rig->SizeFov, z.fov) << z.drag;
        EXPECT_FLOAT_EQ(rig->myMainCam->fieldOfView, z.fov) << z.drag;
    }
    struct Turn {
        float drag, yaw;
    };
    // The same rule for the yaw, within -10 to 10: 8, then 13 becomes 10, then -15 becomes -10,
    // then -5.5.
    for (const Turn t : {Turn{8.0f, 8.0f}, Turn{5.0f, 10.0f}, Turn{-25.0f, -10.0f}, Turn{4.5f, -5.5f}}) {
        rig->OnDragRot(t.drag);
        EXPECT_FLOAT_EQ(rig->RotY, t.yaw) << t.drag;
    }
}

TEST_F(CamManagerTest, ASecondRigLogsAndStaysOut) {
    // Kept by reference, since the next Rig() call overwrites the fixture's `rig` pointer.
    CamManager& first = Rig();
    Rig();
    EXPECT_EQ(capture->Count("Not Single CamManager"), 1);
    EXPECT_EQ(CamManager::current.get(), &first);
}

}  // namespace
