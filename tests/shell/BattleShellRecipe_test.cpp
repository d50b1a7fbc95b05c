/*
 * Builds the battle scene's shell in a simulated world and checks it from the outside: layout in
 * several languages, what its controls and the back key do, and how open options affect time. The
 * solo flag in the play data is set before the shell is built, because it decides whether the
 * connecting screen shows. Clicks and keys go through the world, and results are read from active
 * flags, texts, the requested scenes, the quit request and the time scale.
 */
#include "scenes/battle/BattleShellRecipe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "profile/PlayDataManager.h"
#include "shell/BattleFindLobby.h"
#include "shell/FindFriendWindow.h"
#include "shell/InGameLoadingImage.h"
#include "shell/LoadingImage.h"
#include "shell/SceneLoader.h"
#include "support/Layout.h"
#include "support/ShellWorld.h"

namespace {

using shell_test::LayoutFaults;
using shell_test::ShellWorld;

// Tests call Build themselves instead of a SetUp, since the solo flag differs between them.
// `world` is declared first, so it outlives `shell`, which refers to objects in its scene.
struct BattleTest : ::testing::Test {
    void Build(bool solo) {
        world.data().SetIsSoloGame(solo);
        shell = BuildBattleShell(world.scene());
        world.Frames(1);
    }
    ShellWorld world;
    BattleShell shell;
};

// The parameter is the language code handed to ShellWorld, so the same screens are measured with
// texts of different lengths.
class BattleInLanguage : public ::testing::TestWithParam<const char*> {};

TEST_P(BattleInLanguage, OnlineScreensFitInEveryLanguage) {
    ShellWorld world(1.0f / 30.0f, 1, GetParam());
    world.data().SetIsSoloGame(false);
    BattleShell shell = BuildBattleShell(world.scene());
    // After 3.5 s without a connection the reconnect control can be clicked, as
    // ReconnectControlReturnsToTheLobbyWithTheNotice does, so this check covers the screen in that
    // state.
    world.Seconds(3.5f);
    auto faults = LayoutFaults(*shell.connecting.root);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    shell.connecting.loading->ConnectedServer();
    // Twelve Hangul syllables make a wide name, whatever the language of the interface.
    shell.connecting.lobby->AddChatting("가나다라마바사아자차카타", "안녕하세요 같이 한판 하실 분 계신가요",
                                        3);
    shell.connecting.lobby->AddUser("가나다라마바사아자차카타", 2, 100);
    shell.invite.invite->ActiveWindowMsg("가나다라마바사아자차카타", 5);
    shell.options.window->SetActive(true);
    shell.options.quit_question.window->SetActive(true);
    world.Frames(1);
    // These roots are open at the same time but measured one by one; the name in the output tells
    // which one failed.
    for (engine::GameObject* root : {shell.connecting.root, shell.invite.window, shell.options.window,
                                     shell.options.quit_question.window}) {
        faults = LayoutFaults(*root);
        EXPECT_TRUE(faults.empty()) << root->name() << ": " << ::testing::PrintToString(faults);
    }
    shell.connecting.loading->FindOtherPlayer(7);
    world.Frames(1);
    faults = LayoutFaults(*shell.connecting.root);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

INSTANTIATE_TEST_SUITE_P(Languages, BattleInLanguage,
                         ::testing::Values("en", "ko", "ja", "zh_CN", "zh_TW", "de", "fr"));

TEST_F(BattleTest, OnlineScreensFitTheScreenWithoutOverlaps) {
    Build(false);
    world.Seconds(3.5f);
    auto faults = LayoutFaults(*shell.connecting.root);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);

    shell.connecting.loading->ConnectedServer();
    // Six lines fill the chat: a seventh would remove the first.
    for (int i = 0; i < 6; ++i)
        shell.connecting.lobby->AddChatting("Player" + std::to_string(i),
                                            "a line of chat that is rather long", 3);
    for (int i = 0; i < 8; ++i)
        shell.connecting.lobby->AddUser("User" + std::to_string(i), 2, 100 + i);
    world.Frames(1);
    faults = LayoutFaults(*shell.connecting.root);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);

    shell.invite.invite->ActiveWindowMsg("Kim", 5);
    world.Frames(1);
    faults = LayoutFaults(*shell.invite.window);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);

    shell.options.window->SetActive(true);
    world.Frames(1);
    faults = LayoutFaults(*shell.options.window);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

TEST_F(BattleTest, SearchControlStartsTheSearch) {
    Build(false);
    shell.connecting.loading->ConnectedServer();
    world.Frames(1);
    world.Click(shell.connecting.find->gameObject());
    EXPECT_FALSE(shell.connecting.find->gameObject().activeSelf());
    EXPECT_TRUE(shell.connecting.searching->activeSelf());
    EXPECT_EQ(shell.connecting.loading->LoadingText->text, "Finding others..");
}

TEST_F(BattleTest, ChatSendControlSendsTheTypedLine) {
    Build(false);
    shell.connecting.loading->ConnectedServer();
    world.Frames(1);
    shell.connecting.chat_field->SetText("hi");
    world.Click(shell.connecting.send->gameObject());
    // No server is attached in this test, so the emptied field and the running pause stand for an
    // accepted line; the BattleFindLobby tests check what is sent.
    EXPECT_EQ(shell.connecting.chat_field->text(), "");
    EXPECT_TRUE(shell.connecting.lobby->SendingCheck);
}

TEST_F(BattleTest, ReconnectControlReturnsToTheLobbyWithTheNotice) {
    Build(false);
    world.Seconds(3.5f);
    world.Click(shell.connecting.reconnect->gameObject());
    EXPECT_EQ(shell.loading.screen->MainText->text, "서버와 연결이 불안정합니다.");
    // The notice is there right after the click, while the load of the lobby is requested some
    // time within these 3 s.
    world.Seconds(3.0f);
    EXPECT_EQ(world.loads, std::vector<std::string>{"1.Lobby"});
}

TEST_F(BattleTest, SoloMatchShowsNoConnectingScreenButTheOptionButton) {
    Build(true);
    // activeInHierarchy takes parents into account: false when the screen or anything above it is
    // hidden, true for the button just when its whole chain is shown.
    EXPECT_FALSE(shell.connecting.root->activeInHierarchy());
    EXPECT_TRUE(shell.options.open->gameObject().activeInHierarchy());
    world.Click(shell.options.open->gameObject());
    EXPECT_TRUE(shell.options.window->activeSelf());
    world.Click(shell.options.resume->gameObject());
    EXPECT_FALSE(shell.options.window->activeSelf());
}

TEST_F(BattleTest, BackKeyTogglesTheOptionWindowWhichLeadsToTheLobby) {
    Build(true);
    world.Key(engine::Key::Escape);
    EXPECT_TRUE(shell.options.window->activeSelf());
    world.Key(engine::Key::Escape);
    EXPECT_FALSE(shell.options.window->activeSelf());
    // The second press closed the window, so a third opens it again to reach its lobby button.
    world.Key(engine::Key::Escape);
    world.Click(shell.options.lobby->gameObject());
    world.Seconds(3.0f);
    EXPECT_EQ(world.loads, std::vector<std::string>{"1.Lobby"});
}

TEST_F(BattleTest, OptionQuitAsksFirstAndEndsTheProgramOnlyOnOk) {
    Build(true);
    world.Click(shell.options.open->gameObject());
    world.Click(shell.options.quit->gameObject());
    EXPECT_FALSE(world.engine.quitRequested());
    ASSERT_TRUE(shell.options.quit_question.window->activeSelf());
    const engine::GameObject* question = shell.options.quit_question.window->FindChild("Panel");
    // Stops the test on null, since `question` is dereferenced next.
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->FindChild("Question")->GetComponent<engine::Text>()->text,
              "Leave the match and quit the game?");
    world.Click(shell.options.quit_question.no->gameObject());
    EXPECT_FALSE(shell.options.quit_question.window->activeSelf());
    EXPECT_TRUE(shell.options.window->activeSelf()) << "back in the options";
    EXPECT_FALSE(world.engine.quitRequested());

    // The refusal led back to the open options, so quit can be clicked again at once.
    world.Click(shell.options.quit->gameObject());
    world.Key(engine::Key::Escape);  // the back key closes the question too
    EXPECT_FALSE(shell.options.quit_question.window->activeSelf());
    world.Click(shell.options.open->gameObject());
    world.Click(shell.options.quit->gameObject());
    world.Click(shell.options.quit_question.ok->gameObject());
    EXPECT_TRUE(world.engine.quitRequested());
}

// The turn timer went on while the options were open: a solo match now holds still
// (time scale 0) while the window or its question is open; online the server keeps time.
TEST(BattleOptionsPause, ASoloMatchHoldsStillWhileTheOptionsAreOpen) {
    for (bool solo : {true, false}) {
        SCOPED_TRACE(solo ? "solo" : "online");
        ShellWorld world;
        world.data().SetIsSoloGame(solo);
        BattleShell shell = BuildBattleShell(world.scene());
        world.Frames(1);
        world.Click(shell.options.open->gameObject());
        world.Frames(1);
        EXPECT_FLOAT_EQ(world.engine.time().time_scale, solo ? 0.0f : 1.0f);
        world.Click(shell.options.quit->gameObject());
        // With the window hidden and the question open a solo match must stay at 0, so the pause
        // cannot depend on the window alone.
        shell.options.window->SetActive(false);  // only the question is left open
        world.Frames(1);
        EXPECT_FLOAT_EQ(world.engine.time().time_scale, solo ? 0.0f : 1.0f);
        world.Click(shell.options.quit_question.no->gameObject());
        world.Frames(1);
        // Both are closed now: a solo match goes from 0 back to 1, while online it was 1
        // throughout.
        EXPECT_FLOAT_EQ(world.engine.time().time_scale, 1.0f);
    }
}

TEST(BattleOptionsPause, AHitStopsSlowMotionResumesAfterTheWindowAndALoadKeepsItsOwnScale) {
    ShellWorld world;
    world.data().SetIsSoloGame(true);
    BattleShell shell = BuildBattleShell(world.scene());
    world.Frames(1);
    // A hit's slow motion, set by hand. Being neither 0 nor 1, the value shows that closing the
    // window gives back the earlier scale and not a plain 1.
    world.engine.time().time_scale = 0.1f;
    shell.options.window->SetActive(true);
    world.Frames(1);
    EXPECT_FLOAT_EQ(world.engine.time().time_scale, 0.0f);
    shell.options.window->SetActive(false);
    world.Frames(1);
    EXPECT_FLOAT_EQ(world.engine.time().time_scale, 0.1f);

    // Back to the lobby from the options: the scene loader's time scale of 1 stands.
    shell.options.window->SetActive(true);
    // The window opens at a scale of 0.1, so 0.1 is what closing it would normally bring back.
    world.Frames(1);
    world.Click(shell.options.lobby->gameObject());
    // The click sets 1 before the test closes the window; closing it afterwards must leave that 1
    // alone instead of restoring 0.1.
    EXPECT_FLOAT_EQ(world.engine.time().time_scale, 1.0f);
    shell.options.window->SetActive(false);
    world.Frames(1);
    EXPECT_FLOAT_EQ(world.engine.time().time_scale, 1.0f);
}

}  // namespace
