/*
 * Runs heroes through their animation states frame by frame and checks how the parts of the model
 * turn, move and scale. Make assembles a hero with an Animator, a test sets the integer
 * "AnimState", and running the engine lets the machine choose a clip that HeroPoser turns into
 * part transforms. Most tests first let the hero settle in idle and keep that pose as the
 * reference. Tolerances on the way back to idle leave room for blending and breathing, while
 * things that must never move are compared exactly.
 */
#include "content/models/HeroPoser.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "battle/rules/ActionTiming.h"
#include "content/models/HeroModel.h"
#include "content/models/HeroPoses.h"
#include "engine/anim/Animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "scenes/battle/HeroTemplates.h"
#include "support/MeshChecks.h"

namespace {

using content_tests::AngleBetween;
using content_tests::FindUnder;
using models::Part;

// One hero as the battle builds it: a root the hero actor moves, and under it the model
// with the kind's animation machine.
struct PosedHero {
    engine::GameObject* root = nullptr;
    engine::GameObject* model = nullptr;
    engine::Animator* animator = nullptr;
    // Indexed by Part. An entry is null when the kind has no such part, so loops over all parts
    // test the pointer first.
    std::array<engine::GameObject*, models::kPartCount> parts{};
};

class HeroPoserTest : public ::testing::Test {
  protected:
    // The root stands away from the origin and is turned by 90 degrees, so anything that reset it
    // to zero or identity would be noticed. No frame runs in here, so the hero is complete before
    // its first update.
    PosedHero Make(HEROTYPE kind, engine::Vec3 at = {3.0f, 0.0f, 5.0f}) {
        engine::Scene& scene = engine.scene();
        PosedHero h;
        engine::Scene::BuildScope build(scene);
        h.root = &scene.CreateGameObject("Hero");
        h.root->transform().SetPosition(at);
        h.root->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        h.model = &scene.CreateGameObject("Model", h.root);
        h.animator = &h.model->AddComponent<engine::Animator>(MakeHeroController(kind));
        BuildHeroModel(*h.model, kind);
        for (size_t i = 0; i < models::kPartCount; ++i)
            h.parts[i] = const_cast<engine::GameObject*>(
                FindUnder(*h.model, std::string(models::PartName(static_cast<Part>(i)))));
        return h;
    }
    // Turns seconds into whole frames at 30 a second. Adding 0.5 before the cast rounds to the
    // nearest frame: 0.12 s is 3.6 frames and runs 4, where plain truncation would run 3.
    void Seconds(float s) { engine.Run(static_cast<int64_t>(s * 30.0f + 0.5f)); }
    // The state is only set once, so a state that ends by itself may have moved on before the time
    // is up.
    void Play(PosedHero& h, int anim_state, float seconds) {
        h.animator->SetInteger("AnimState", anim_state);
        Seconds(seconds);
    }
    // The part must exist, as the pointer is not tested. The rotation is local, so the root's
    // facing does not enter into it.
    static engine::Quat Turn(const PosedHero& h, Part p) {
        return h.parts[models::Index(p)]->transform().localRotation();
    }

    engine::Engine engine;
};

// As used in these tests, 0 is idle, 2 the hit, 4 to 6 the three strikes and 8 the fall.
constexpr int kStates[] = {0, 1, 2, 3, 4, 5, 6, 8};

TEST_F(HeroPoserTest, TheHeroRootAndTheModelObjectAreNeverMoved) {
    for (int k : {1, 6, 7, 12, 17}) {
        PosedHero h = Make(static_cast<HEROTYPE>(k));
        const engine::Vec3 at = h.root->transform().position();
        const engine::Quat facing = h.root->transform().rotation();
        for (int state : kStates) {
            h.animator->SetInteger("AnimState", state);
            // Checked after every single frame, so a shift that is undone by the end of the state
            // still fails. Each state gets two thirds of a second before the next replaces it.
            for (int frame = 0; frame < 20; ++frame) {
                engine.RunFrame();
                ASSERT_EQ(h.root->transform().position(), at) << "kind " << k << " state " << state;
                ASSERT_EQ(h.root->transform().rotation(), facing);
                ASSERT_EQ(h.model->transform().localPosition(), engine::Vec3(0.0f));
                ASSERT_EQ(h.model->transform().localRotation(), engine::QuatIdentity());
                ASSERT_EQ(h.model->transform().localScale(), engine::Vec3(1.0f));
            }
        }
    }
}

TEST_F(HeroPoserTest, EveryStrikeSwingsAnArmAndTheHeroSettlesBackToItsIdlePose) {
    const float impact = rules::kStrikeImpactSeconds;
    for (int k = 1; k <= 17; ++k) {
        PosedHero h = Make(static_cast<HEROTYPE>(k));
        // Gives the machine time to reach idle before the reference pose is taken.
        Seconds(0.5f);
        const auto* poser = h.model->GetComponent<models::HeroPoser>();
        ASSERT_NE(poser, nullptr);
        ASSERT_EQ(poser->clip(), models::AnimClip::Idle);
        std::array<engine::Quat, models::kPartCount> idle{};
        for (size_t i = 0; i < models::kPartCount; ++i)
            if (h.parts[i]) idle[i] = h.parts[i]->transform().localRotation();
        const engine::Vec3 rig_rest = h.parts[models::Index(Part::Rig)]->transform().localPosition();

        for (int state : {4, 5, 6}) {
            // The widest the arms swing from their stance up to just past the impact.
            h.animator->SetInteger("AnimState", state);
            // The largest turn of either arm is kept, since the peak can fall on any frame and
            // some kinds fight with the left hand. The loop runs one frame per step of 1/30 s to
            // keep its clock level with the engine's.
            float swing = 0.0f;
            for (float t = 0.0f; t < impact + 0.1f; t += 1.0f / 30.0f) {
                engine.RunFrame();
                swing = std::max({swing, AngleBetween(Turn(h, Part::ArmR), idle[models::Index(Part::ArmR)]),
                                  AngleBetween(Turn(h, Part::ArmL), idle[models::Index(Part::ArmL)])});
            }
            // States 4, 5 and 6 are strikes 1, 2 and 3, hence the subtraction in the message.
            EXPECT_GT(swing, 45.0f) << "kind " << k << " strike " << state - 3;
            // The hero actor sets idle again once the strike has played through.
            Seconds(rules::kStrikeSeconds - impact);
            // Setting idle needs some time to blend back; comparing at once would still see the
            // end of the strike.
            Play(h, 0, 0.4f);
            for (size_t i = 0; i < models::kPartCount; ++i) {
                if (!h.parts[i]) continue;
                EXPECT_LT(AngleBetween(h.parts[i]->transform().localRotation(), idle[i]), 0.5f)
                    << "kind " << k << " strike " << state - 3 << " part " << i;
            }
            // The rig can shift as well as turn, so its position has to return too, or the hero
            // would creep away strike by strike.
            EXPECT_LT(glm::length(h.parts[models::Index(Part::Rig)]->transform().localPosition() - rig_rest),
                      1e-4f);
        }
    }
}

TEST_F(HeroPoserTest, EachStateHasItsOwnPose) {
    PosedHero h = Make(HEROTYPE::ORC_WARRIOR);
    Seconds(0.5f);
    struct Sample {
        int state;
        float after;
    };
    // Each time stops inside the clip while its pose is well away from idle. The hit is sampled
    // after only 4 frames because it recovers quickly.
    const std::vector<Sample> samples = {{1, 0.25f}, {2, 0.12f}, {3, 0.2f}, {4, 0.4f}, {5, 0.4f}, {6, 0.4f}};
    std::vector<std::array<engine::Quat, models::kPartCount>> poses;
    std::array<engine::Quat, models::kPartCount> idle{};
    for (size_t i = 0; i < models::kPartCount; ++i)
        if (h.parts[i]) idle[i] = h.parts[i]->transform().localRotation();
    // Idle goes in first, so an index in the failure message equals the state number: pose 0 is
    // idle and pose 3 is state 3.
    poses.push_back(idle);
    for (const Sample& s : samples) {
        Play(h, s.state, s.after);
        std::array<engine::Quat, models::kPartCount> pose{};
        for (size_t i = 0; i < models::kPartCount; ++i)
            if (h.parts[i]) pose[i] = h.parts[i]->transform().localRotation();
        poses.push_back(pose);
        // Returns to idle between samples, so that no pose carries over a blend from the one
        // before.
        Play(h, 0, 1.2f);
    }
    for (size_t a = 0; a < poses.size(); ++a)
        for (size_t b = a + 1; b < poses.size(); ++b) {
            // One clearly different part is enough: two poses may agree everywhere else.
            float most = 0.0f;
            for (size_t i = 0; i < models::kPartCount; ++i)
                if (h.parts[i]) most = std::max(most, AngleBetween(poses[a][i], poses[b][i]));
            EXPECT_GT(most, 8.0f) << "poses " << a << " and " << b;
        }
}

TEST_F(HeroPoserTest, AHitFlinchesAndRecoversByItself) {
    PosedHero h = Make(HEROTYPE::HUMAN_WARRIOR);
    Seconds(0.5f);
    const engine::Quat head = Turn(h, Part::Head);
    Play(h, 2, 0.12f);
    EXPECT_GT(AngleBetween(Turn(h, Part::Head), head), 10.0f);
    // The reaction state sets "AnimState" back to 0 when it ends.
    Seconds(0.9f);
    EXPECT_EQ(h.animator->GetInteger("AnimState"), 0);
    EXPECT_LT(AngleBetween(Turn(h, Part::Head), head), 0.5f);
}

TEST_F(HeroPoserTest, TheFallEndsLowAndStaysDown) {
    for (int k = 1; k <= 17; ++k) {
        // Placed at height zero, so a world y value is directly the height above the ground.
        PosedHero h = Make(static_cast<HEROTYPE>(k), {0.0f, 0.0f, 0.0f});
        Seconds(0.3f);
        const float standing = h.parts[models::Index(Part::Head)]->transform().position().y;
        Play(h, 8, 1.6f);
        const engine::Vec3 head = h.parts[models::Index(Part::Head)]->transform().position();
        EXPECT_LT(head.y, 0.6f) << "kind " << k;
        // Matters for short kinds: a head that stands at 1.0 has to end below 0.5, although 0.6
        // would meet the check above.
        EXPECT_LT(head.y, standing * 0.5f) << "kind " << k;
        EXPECT_GT(head.y, 0.0f) << "kind " << k << " sinks into the ground";
        EXPECT_LT(h.parts[models::Index(Part::Body)]->transform().position().y, 0.6f) << "kind " << k;
        Seconds(2.0f);
        // Exact equality after two more seconds: neither breathing nor a return to idle may touch
        // a fallen hero.
        EXPECT_EQ(h.parts[models::Index(Part::Head)]->transform().position(), head) << "kind " << k;
    }
}

TEST_F(HeroPoserTest, TheBomberLetsGoOfItsBombAtTheImpact) {
    PosedHero h = Make(HEROTYPE::DWARF_ENGINEER);
    Seconds(0.5f);
    engine::GameObject* hand = h.parts[models::Index(Part::WeaponR)];
    ASSERT_NE(hand, nullptr);
    EXPECT_FLOAT_EQ(hand->transform().localScale().x, 1.0f);
    Play(h, 4, rules::kStrikeImpactSeconds + 0.1f);
    // The bomb vanishes by scaling to zero while its object stays, so the pointer taken above
    // remains usable for the later checks.
    EXPECT_EQ(hand->transform().localScale().x, 0.0f);
    // Near the end of the strike the next bomb comes out of the belt.
    Seconds(0.45f);
    EXPECT_GT(hand->transform().localScale().x, 0.3f);
    Play(h, 0, 0.5f);
    EXPECT_FLOAT_EQ(hand->transform().localScale().x, 1.0f);
}

TEST_F(HeroPoserTest, AModelWithoutAnAnimationMachineStaysAtRest) {
    // The portrait studio builds models without a machine: their parts keep the rest pose.
    engine::GameObject& model = engine.scene().CreateGameObject("Model");
    BuildHeroModel(model, HEROTYPE::HUMAN_WIZARD);
    Seconds(0.5f);
    // Parts this kind lacks are skipped. The rest must hold exactly the identity rotation,
    // although half a second of frames has run.
    for (size_t i = 0; i < models::kPartCount; ++i) {
        const auto* part = FindUnder(model, std::string(models::PartName(static_cast<Part>(i))));
        if (!part) continue;
        EXPECT_EQ(part->transform().localRotation(), engine::QuatIdentity());
    }
}

}  // namespace
