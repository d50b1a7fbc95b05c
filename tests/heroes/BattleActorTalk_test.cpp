#include "heroes/BattleActorTalk.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "support/world_ui_fixture.h"

namespace {

class BattleActorTalkTest : public ::testing::Test, protected world_ui_support::WorldUiFixture {
  protected:
    BattleActorTalkTest() : ui(*MakeHero(HEROTYPE::ORC_SHAMAN).HeroUI), bubble(ui.talkMsg->gameObject()) {}

    HeroWorldUI& ui;
    engine::GameObject& bubble;
};

TEST_F(BattleActorTalkTest, AMessageShowsForTwoSeconds) {
    EXPECT_FALSE(bubble.activeSelf()) << "hidden until a message comes";
    ui.SetMsg("Charge!");
    EXPECT_TRUE(bubble.activeInHierarchy());
    EXPECT_EQ(ui.talkMsg->TalkText->text, "Charge!");
    Frames(59);  // 1.97 s
    EXPECT_TRUE(bubble.activeSelf());
    Frames(2);  // 2.03 s
    EXPECT_FALSE(bubble.activeSelf());
}

TEST_F(BattleActorTalkTest, EachMessageKeepsItsOwnHide) {
    ui.SetMsg("first");
    Frames(45);  // 1.5 s
    ui.SetMsg("second");
    EXPECT_EQ(ui.talkMsg->TalkText->text, "second");
    Frames(16);  // 2.03 s: the first message's hide comes and takes the second with it
    EXPECT_FALSE(bubble.activeSelf());
    Frames(45);  // 3.53 s: the second's own hide, 2 s after it, finds it hidden already
    EXPECT_FALSE(bubble.activeSelf());

    ui.SetMsg("third");
    Frames(30);
    EXPECT_TRUE(bubble.activeSelf()) << "no hide left over from before";
}

TEST_F(BattleActorTalkTest, TheHideStillComesWhileTheWholeDisplayIsHidden) {
    ui.SetMsg("hello");
    ui.gameObject().SetActive(false);  // the battle hides displays during actions
    Frames(61);
    ui.gameObject().SetActive(true);
    EXPECT_FALSE(bubble.activeSelf());
}

}  // namespace
