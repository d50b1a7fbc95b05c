/*
 * Runs a complete solo battle scene in a headless engine until one of the player's heroes is
 * choosing, then walks through four skill indices and checks where the camera settles. The battle
 * controller turns each index into a target board, and the rig reads that aim while frames run.
 * Both are reached through pointers taken after the scene is built, so the build has to come
 * first, then the wait for a choosing hero, then the skill changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "battle/MainBattleManager.h"
#include "camera/CamManager.h"
#include "common/TempFolder.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "heroes/HeroActor.h"
#include "scenes/BattleScene.h"

namespace {

// The whole battle scene of a solo match, run until one of the player's heroes is
// choosing its skill: the camera rig then frames what the chosen skill aims at.
class BattleFramingTest : public ::testing::Test {
  protected:
    // Config() reads `folder` during initialization, so `folder` must stay declared above
    // `engine`; members are built in declaration order.
    BattleFramingTest() : engine(Config()) {
        {
            engine::Scene::BuildScope scope(engine.scene());
            BuildBattleScene(engine.scene(), BattleSceneOptions{});
        }
        battle = MainBattleManager::current.get();
        rig = CamManager::current.get();
    }
    engine::EngineConfig Config() const {
        engine::EngineConfig c;
        c.profile_dir = folder.Path().string();
        c.seed = 11;
        return c;
    }
    // Runs until the player's hero is choosing; false when that never comes.
    bool UntilThePlayerChooses() {
        // 3600 frames, two minutes of play at 30 frames per second, so a match that stalls fails
        // the test rather than hanging it.
        for (int i = 0; i < 30 * 120; ++i) {
            engine.RunFrame();
            HeroActor* acting = battle->GetPlayingHero();
            if (acting && acting->GetTeam() == TeamIndex::TEAM1 && battle->GetTargeting()) return true;
        }
        return false;
    }
    float DegreesFrom(const engine::Vec3& euler) const {
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped. What remains is the cosine of half the angle: 0.5 gives 120 degrees. The cap at
        // 1 keeps a rounding excess from turning acos into NaN.
        const float d = std::abs(glm::dot(rig->transform().rotation(), engine::QuatFromEuler(euler)));
        return glm::degrees(2.0f * std::acos(std::min(1.0f, d)));
    }

    testing_support::TempFolder folder;
    engine::Engine engine;
    MainBattleManager* battle = nullptr;
    CamManager* rig = nullptr;
};

TEST_F(BattleFramingTest, TheAimedBoardDecidesTheFraming) {
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(rig, nullptr);
    ASSERT_TRUE(UntilThePlayerChooses());
    // Records which boards were aimed at; without it the loop could pass with all four skills on
    // one side.
    struct Seen {
        bool mine = false, enemy = false;
    } seen;
    for (uint8_t index = 0; index < 4; ++index) {
        battle->SetSkillIndexSetUsingSkill(index);
        const TARGET_FLOOR aim = battle->GetUsingSkillTargetFloor();
        ASSERT_NE(aim, TARGET_FLOOR::END) << int(index);
        // Three seconds for the easing to settle before the position is compared.
        for (int i = 0; i < 90; ++i)
            engine.RunFrame();
        const float x = aim == TARGET_FLOOR::ENEMY_FLOOR ? 2.0f : -2.0f;
        EXPECT_NEAR(rig->transform().position().x, x, 1e-2f) << int(index);
        EXPECT_NEAR(rig->transform().position().z, 0.0f, 1e-2f) << int(index);
        EXPECT_LT(DegreesFrom({35.0f, 0.0f, 0.0f}), 0.2f) << int(index);
        EXPECT_FLOAT_EQ(rig->CamDist, 11.0f);
        (aim == TARGET_FLOOR::ENEMY_FLOOR ? seen.enemy : seen.mine) = true;
    }
    EXPECT_TRUE(seen.mine) << "the Move skill aims at the own board";
    EXPECT_TRUE(seen.enemy);
}

}  // namespace
