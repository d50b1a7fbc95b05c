/*
 * Checks the banner that presents both players at the start of a battle. The fixture gives the
 * local player a name and rank and fills the emblem list; OnSetting then supplies the opponent's
 * rank and name, shows the banner and starts its three seconds, which the tests count in frames of
 * 1/30 s.
 */
#include "hud/BattleStarttingUI.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/support/battle_world.h"

namespace {

using hud_support::BattleWorld;
using hud_support::SpriteNamed;

class BattleStarttingUITest : public ::testing::Test {
  protected:
    BattleStarttingUITest() {
        // The list is emptied first so that position equals rank: rank 7 finds the sprite named
        // rank7.
        world.images->RankImage.clear();
        for (int tier = 0; tier < 12; ++tier)
            world.images->RankImage.push_back(SpriteNamed("rank" + std::to_string(tier)));
        world.data->SetID("Keeper");
        world.data->SetRankImage(7);
    }
    BattleWorld world;
    BattleStarttingUI& banner = *world.hud.StartingUI;
};

TEST_F(BattleStarttingUITest, TheBannerStartsHidden) {
    world.Frames(1);
    EXPECT_FALSE(banner.StartingObj->activeSelf());
}

TEST_F(BattleStarttingUITest, BothPairsShowThePlayersAndTheBannerHidesAfterThreeSeconds) {
    banner.OnSetting(3, "Rival");
    EXPECT_TRUE(banner.StartingObj->activeSelf());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(banner.MyText[i]->text, "Keeper");
        EXPECT_EQ(banner.MyImage[i]->sprite->name, "rank7");
        EXPECT_EQ(banner.EnemyText[i]->text, "Rival");
        EXPECT_EQ(banner.EnemyImage[i]->sprite->name, "rank3");
    }
    world.Frames(87);  // 2.9 s
    EXPECT_TRUE(banner.StartingObj->activeSelf());
    // 91 frames in all, 3.03 s.
    world.Frames(4);
    EXPECT_FALSE(banner.StartingObj->activeSelf());
}

TEST_F(BattleStarttingUITest, ARankWithoutAnEmblemShowsNone) {
    // The list ends at rank 11, so 200 has no emblem; the name must still appear.
    banner.OnSetting(200, "Far");
    EXPECT_EQ(banner.EnemyImage[0]->sprite, nullptr);
    EXPECT_EQ(banner.EnemyText[1]->text, "Far");
}

TEST_F(BattleStarttingUITest, ShowingItAgainKeepsItForAFullThreeSeconds) {
    banner.OnSetting(1, "First");
    world.Frames(60);
    banner.OnSetting(2, "Second");
    // 120 frames, 4 s, after the first call but only 2 s after the second, so a timer that was not
    // restarted would have hidden the banner by now.
    world.Frames(60);
    EXPECT_TRUE(banner.StartingObj->activeSelf());
    world.Frames(31);
    EXPECT_FALSE(banner.StartingObj->activeSelf());
}

}  // namespace
