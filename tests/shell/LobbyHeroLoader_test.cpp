/*
 * Checks that an object carrying LobbyHeroLoader stays in the scene while no match is playing and
 * is gone from it soon after a battle starts.
 */
#include "shell/LobbyHeroLoader.h"

#include <gtest/gtest.h>

#include "battle/BattleLaunch.h"
#include "battle/MainBattleManager.h"
#include "engine/core/game_object.h"
#include "profile/PlayDataManager.h"
#include "support/ShellWorld.h"

namespace {

using shell_test::ShellWorld;

TEST(LobbyHeroLoader, StaysWhileNoMatchPlays) {
    ShellWorld world;
    auto& heroes = world.Make("WaitingHeroes");
    heroes.AddComponent<LobbyHeroLoader>();
    world.Frames(3);
    EXPECT_EQ(world.scene().Find("WaitingHeroes"), &heroes);

    // An online match that has not been found yet.
    world.data().SetIsSoloGame(false);
    world.Make("Battle").AddComponent<MainBattleManager>();
    world.Frames(3);
    EXPECT_EQ(world.scene().Find("WaitingHeroes"), &heroes);
}

TEST(LobbyHeroLoader, GoesOnceTheMatchPlays) {
    ShellWorld world;
    // The teams are stored before the battle component is added, so they are in place when it
    // starts.
    world.engine.Service<BattleLaunch>().fixed_teams = {{HEROTYPE::HUMAN_WARRIOR, TeamIndex::TEAM1, 0}};
    world.Make("WaitingHeroes").AddComponent<LobbyHeroLoader>();
    auto& battle = world.Make("Battle").AddComponent<MainBattleManager>();
    world.Frames(2);
    // Fails here if the match never began, because the object's absence would then say nothing
    // about the loader.
    ASSERT_TRUE(battle.GetPlayingGame());
    EXPECT_EQ(world.scene().Find("WaitingHeroes"), nullptr);
}

}  // namespace
