/*
 * Checks the turn timer and its sliding window. TimerStart sets the side's name and pictures,
 * fills the bar and opens the window; the frames then drain the fill by 0.06 a second, and
 * TimerStop closes the window and keeps the time as it stands. When the fill is empty the timer
 * asks the battle controller to end the turn, and it goes on asking while the answer is false.
 * Most tests start the timer by hand, and the last one plays a whole turn with a real controller.
 * A frame lasts 1/30 s.
 */
#include "hud/TurnTimeUI.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hud/BattleStarttingUI.h"
#include "hud/TurnWindowMotion.h"
#include "hud/support/battle_world.h"

namespace {

using hud_support::BattleWorld;

class TurnTimeUITest : public ::testing::Test {
  protected:
    BattleWorld world;
    TurnTimeUI& timer = *world.hud.TurnTime;
};

TEST_F(TurnTimeUITest, TheTimerIsStoppedWhenCreated) {
    world.Frames(1);
    EXPECT_FALSE(timer.TimeGoing);
    EXPECT_FALSE(timer.GetWindowState());
    EXPECT_FALSE(timer.TurnWindow->GetBool("State"));
}

TEST_F(TurnTimeUITest, StartingNamesTheSideAndTakesItsColours) {
    struct Case {
        TeamIndex team;
        const char* name;
    };
    // The second case starts the timer while the first is still running, so the name and pictures
    // must change over without a stop in between.
    for (const Case& c : {Case{TeamIndex::TEAM1, "My Turn"}, Case{TeamIndex::TEAM2, "Enemy Turn"}}) {
        SCOPED_TRACE(c.name);
        timer.TimerStart(c.team);
        EXPECT_EQ(timer.TurnNameText->text, c.name);
        const auto& colours = c.team == TeamIndex::TEAM1 ? timer.RedSprite : timer.BlueSprite;
        // Sizes are compared first because the loop indexes both lists with the same k.
        ASSERT_EQ(timer.ColorUIImage.size(), colours.size());
        for (size_t k = 0; k < colours.size(); ++k)
            EXPECT_EQ(timer.ColorUIImage[k]->sprite, colours[k]) << k;
        EXPECT_TRUE(timer.TimeGoing);
        EXPECT_TRUE(timer.TurnWindow->GetBool("State"));
        EXPECT_FLOAT_EQ(timer.TimeFillSlider->fillAmount(), 1.0f);
    }
    // If both sides had the same picture, the loop above could not tell them apart.
    EXPECT_NE(timer.RedSprite[0], timer.BlueSprite[0]);
}

TEST_F(TurnTimeUITest, TheSecondsShow16AndTurnTo15ALittleAfterHalfASecond) {
    timer.TimerStart(TeamIndex::TEAM1);
    EXPECT_EQ(timer.TimeText->text, "16s");
    const double start = world.engine.time().time;
    double changed_at = -1.0;
    // The limit of 40 frames, about 1.33 s, ends the loop even if the text never changes.
    for (int frame = 0; frame < 40 && changed_at < 0.0; ++frame) {
        world.Frames(1);
        if (timer.TimeText->text != "16s") changed_at = world.engine.time().time - start;
    }
    EXPECT_EQ(timer.TimeText->text, "15s");
    // 15.5 still shows 16: the change needs fill x 16 below 15.5, after 0.52 s.
    EXPECT_GT(changed_at, 0.5208);
    // The shown time falls by 16 x 0.06 = 0.96 a second, and 0.5 / 0.96 is about 0.5208 s. The
    // text changes only on a frame, so it may be up to 1/30 s late.
    EXPECT_LT(changed_at, 0.5208 + 1.0 / 30.0 + 1e-6);
    EXPECT_NEAR(timer.TimeFillSlider->fillAmount(), 1.0f - 0.06f * static_cast<float>(changed_at), 1e-4f);
}

TEST_F(TurnTimeUITest, WithoutAnActingHeroTheEmptyTimerKeepsAsking) {
    // A controller with no heroes: its answer to the time-out is always false.
    auto& battle = world.scene().CreateGameObject("MainBattleManager").AddComponent<MainBattleManager>();
    world.Frames(1);
    ASSERT_EQ(MainBattleManager::current.get(), &battle);
    timer.TimerStart(TeamIndex::TEAM1);
    // The fill lasts 1 / 0.06, about 16.7 s. These 570 frames are 19 s, so the timer stays empty
    // for over two seconds without stopping.
    world.Frames(17 * 30 + 60);
    EXPECT_TRUE(timer.TimeGoing);
    EXPECT_FLOAT_EQ(timer.GetFill(), 0.0f);
    EXPECT_EQ(timer.TimeText->text, "0s");
    EXPECT_TRUE(timer.GetWindowState());
}

TEST_F(TurnTimeUITest, StoppingClosesTheWindowAndFreezesTheTime) {
    timer.TimerStart(TeamIndex::TEAM2);
    world.Frames(10);
    timer.TimerStop();
    const std::string shown = timer.TimeText->text;
    const float fill = timer.GetFill();
    world.Frames(30);
    EXPECT_FALSE(timer.TimeGoing);
    EXPECT_FALSE(timer.TurnWindow->GetBool("State"));
    EXPECT_EQ(timer.TimeText->text, shown);
    // Exact equality is meant here: a stopped timer must not touch the fill at all.
    EXPECT_EQ(timer.GetFill(), fill);
}

TEST_F(TurnTimeUITest, TheWindowSlidesInWhileOpenAndOutWhenClosed) {
    auto* motion = timer.TurnWindow->gameObject().GetComponent<TurnWindowMotion>();
    ASSERT_NE(motion, nullptr);
    auto& rect = *timer.TurnWindow->gameObject().GetComponent<engine::RectTransform>();
    world.Frames(2);
    EXPECT_FLOAT_EQ(motion->openness(), 0.0f);
    const float hidden_y = rect.anchoredPosition.y;
    timer.TimerStart(TeamIndex::TEAM1);
    // Half a second is enough for the whole slide in either direction.
    world.Frames(15);
    EXPECT_FLOAT_EQ(motion->openness(), 1.0f);
    // The hidden place is hiddenLift higher than the open one, so opening lowers y.
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, hidden_y - motion->hiddenLift);
    timer.TimerStop();
    world.Frames(15);
    EXPECT_FLOAT_EQ(motion->openness(), 0.0f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, hidden_y);
}

TEST(TurnTimeUIInBattle, ThePlayersEmptyTimerEndsTheTurnAndStops) {
    BattleWorld world{{.controller = true}};
    HeroActor& mine = world.StartMyTurn();
    TurnTimeUI& timer = *world.hud.TurnTime;
    // Nothing here calls TimerStart: the hero's turn must have started the timer.
    ASSERT_TRUE(timer.TimeGoing);
    const float sp = mine.GetSp();
    // The match's first turn starts under the start banner, whose seconds are not the turn's.
    ASSERT_TRUE(world.battle->StartingUI && world.battle->StartingUI->IsShowing());
    int frames = 0;
    int under_banner = 0;
    // The limit must cover the banner's frames as well as the 500 of the turn itself.
    while (timer.TimeGoing && frames < 700) {
        ASSERT_EQ(world.battle->GetPlayingHero(), &mine) << "the turn ended before the time ran out";
        // Read before the frame runs, so a frame counts as the banner's if it begins under it, and
        // the fill must still be full then.
        if (world.battle->StartingUI->IsShowing()) {
            ++under_banner;
            EXPECT_FLOAT_EQ(timer.GetFill(), 1.0f);
            EXPECT_EQ(timer.TimeText->text, "16s");
        }
        world.Frames(1);
        ++frames;
    }
    EXPECT_FALSE(timer.TimeGoing);
    EXPECT_FLOAT_EQ(timer.GetFill(), 0.0f);
    EXPECT_FALSE(timer.GetWindowState());
    EXPECT_GT(under_banner, 60);
    // About 16.7 s once the banner was gone: the turn ended in the frame the fill ran out.
    EXPECT_NEAR(frames - under_banner, 500, 1);
    EXPECT_EQ(world.battle->GetPlayingHero(), nullptr);
    // The time-out costs 100 SP; the gauge may already have moved on in the same frame.
    EXPECT_GE(mine.GetSp(), sp - 100.0f);
    // One frame of the gauge may add up to 100 / 30, about 3.33 SP, on top of what the time-out
    // left.
    EXPECT_LE(mine.GetSp(), sp - 100.0f + 100.0f / 30.0f + 1e-3f);
}

}  // namespace
