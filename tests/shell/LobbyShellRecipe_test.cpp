/*
 * Drives the lobby screen in a test world with clicks, keys and simulated time, then checks which
 * windows are active, what their texts say, which scene loads were asked for and whether any
 * layout has faults. The fixture owns the world and the built shell, but a test calls Build
 * itself, so player data and actions have to be set before that call. Tests that need another
 * language, or a fresh start for each case, make their own world instead. The name window opens
 * only for a player without a name, which is why the fixture gives one by default.
 */
#include "scenes/lobby/LobbyShellRecipe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/texts/ShellCaptions.h"
#include "engine/core/game_object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "profile/PlayDataManager.h"
#include "shell/BackButton.h"
#include "shell/BeginMenu.h"
#include "shell/HeroSelectWiindow.h"
#include "shell/LoadingImage.h"
#include "shell/SceneLoader.h"
#include "shell/StoryEventText.h"
#include "support/Layout.h"
#include "support/ShellWorld.h"

namespace {

using shell_test::LayoutFaults;
using shell_test::ShellWorld;

struct LobbyTest : ::testing::Test {
    // GoogleTest creates fixtures without arguments, so most tests get a named player;
    // NewPlayerLobby passes false to start without a name.
    explicit LobbyTest(bool named = true) {
        if (named) world.data().SetID("Hana");
    }
    // The frame after building lets the new objects update once before a test reads their texts or
    // clicks them.
    void Build(const LobbyActions& actions = {}) {
        lobby = BuildLobbyShell(world.scene(), actions);
        world.Frames(1);
    }
    // Declared before the shell, so the world is destroyed after it; the shell's pointers lead to
    // objects in this world's scene.
    ShellWorld world;
    LobbyShell lobby;
};

TEST_F(LobbyTest, MainMenuShowsThePlayerAndLaysOutItsButtons) {
    // Set before Build so that the first frame can already show it: ranking 7 becomes "No.7".
    world.data().SetRanking(7);
    Build();
    EXPECT_FALSE(lobby.name.window->activeSelf());
    EXPECT_EQ(lobby.menu.menu->IDText->text, "Hana");
    EXPECT_EQ(lobby.menu.menu->RankingText->text, "No.7");
    EXPECT_EQ(lobby.menu.play_solo->gameObject().GetComponentInChildren<engine::Text>()->text, "Play");
    EXPECT_TRUE(LayoutFaults(*lobby.menu.root).empty())
        << ::testing::PrintToString(LayoutFaults(*lobby.menu.root));
}

// Not based on LobbyTest, because the world needs the locale when it is constructed and the
// fixture's world is made without one.
class LobbyInLanguage : public ::testing::TestWithParam<const char*> {};

TEST_P(LobbyInLanguage, EveryScreenFitsWithoutOverlapsAndEveryTextFitsItsBox) {
    ShellWorld world(1.0f / 30.0f, 1, GetParam());
    // Twelve wide syllables and a six-digit ranking make the profile texts long, so the layout
    // check covers more than a short name would.
    world.data().SetID("가나다라마바사아자차카타");
    world.data().SetRanking(123456);
    LobbyShell lobby = BuildLobbyShell(world.scene());
    world.Frames(1);
    // The story buttons' captions come from our own table, in the device's language.
    // (The story battle's button shows only where the scene gives it an action.)
    const LanguageTable table = LanguageTableForLocale(GetParam());
    // A button without a text gives "(no caption)", so the comparison fails with a readable
    // message instead of following a null pointer.
    const auto caption = [](engine::Button* button) {
        const auto* text = button->gameObject().GetComponentInChildren<engine::Text>(true);
        return text ? text->text : std::string("(no caption)");
    };
    EXPECT_EQ(caption(lobby.menu.story), LocalCaption(ShellCaption::Story, table));
    // Without an action the button is hidden, so it is shown just long enough to read its caption,
    // then hidden again before the menu's layout is measured.
    lobby.menu.story_battle->gameObject().SetActive(true);
    world.Frames(1);
    EXPECT_EQ(caption(lobby.menu.story_battle), LocalCaption(ShellCaption::StoryBattle, table));
    lobby.menu.story_battle->gameObject().SetActive(false);
    auto faults = LayoutFaults(*lobby.menu.root);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    // Windows are opened one at a time and closed again, so each is measured without another one
    // open.
    for (engine::GameObject* window : {lobby.roster.window, lobby.ranking.window, lobby.options.window,
                                       lobby.quit.window, lobby.name.window, lobby.story.window}) {
        window->SetActive(true);
        if (window == lobby.roster.window) lobby.roster.picker->SetActive(true);
        if (window == lobby.story.window) {
            // Shown on its first line; three taps on is the longest.
            for (int i = 0; i < 3; ++i)
                lobby.story.story->OnClick();
        }
        // Lets the window update with its final content, such as the last story line tapped to,
        // before it is measured.
        world.Frames(1);
        faults = LayoutFaults(*window);
        EXPECT_TRUE(faults.empty()) << window->name() << ": " << ::testing::PrintToString(faults);
        window->SetActive(false);
    }
    // The slider at 1.0 and the restart button are shown together, so the loading screen is
    // measured with both in place.
    lobby.loading.screen->LoadingActive(true);
    lobby.loading.screen->SetLoadingSlider(1.0f);
    lobby.loading.restart->gameObject().SetActive(true);
    faults = LayoutFaults(lobby.loading.screen->gameObject());
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// Each code runs the whole test once, and serves both as the world's language and as the key to
// the expected captions.
INSTANTIATE_TEST_SUITE_P(Languages, LobbyInLanguage,
                         ::testing::Values("en", "ko", "ja", "zh_CN", "zh_TW", "de", "fr"));

TEST_F(LobbyTest, EveryWindowFitsTheScreenWithoutOverlaps) {
    Build();
    for (engine::GameObject* window : {lobby.roster.window, lobby.ranking.window, lobby.options.window,
                                       lobby.quit.window, lobby.name.window, lobby.story.window}) {
        window->SetActive(true);
        if (window == lobby.roster.window) lobby.roster.picker->SetActive(true);
        world.Frames(1);
        const auto faults = LayoutFaults(*window);
        EXPECT_TRUE(faults.empty()) << window->name() << ": " << ::testing::PrintToString(faults);
        window->SetActive(false);
    }
    lobby.loading.screen->LoadingActive(true);
    lobby.loading.restart->gameObject().SetActive(true);
    EXPECT_TRUE(LayoutFaults(lobby.loading.screen->gameObject()).empty());
}

TEST_F(LobbyTest, PlayButtonsStoreTheChoiceAndLoadTheBattleBehindTheLoadingScreen) {
    struct Case {
        bool solo;
    };
    for (const Case& c : {Case{false}, Case{true}}) {
        // Hides the fixture's world of the same name, so the second case starts without the first
        // one's loads or open loading screen.
        ShellWorld world;
        world.data().SetID("Hana");
        // Starts from the opposite choice, so the check passes only if the click stored the value:
        // for solo, false has to become true.
        world.data().SetIsSoloGame(!c.solo);
        LobbyShell lobby = BuildLobbyShell(world.scene());
        world.Frames(1);
        world.Click((c.solo ? lobby.menu.play_solo : lobby.menu.play_online)->gameObject());
        EXPECT_EQ(world.data().GetIsSoloGame(), c.solo);
        EXPECT_TRUE(lobby.loading.screen->gameObject().activeSelf());
        // The loading screen shows right after the click, while the load is checked after three
        // simulated seconds. Comparing the whole vector also proves that the scene was asked for
        // just once.
        world.Seconds(3.0f);
        EXPECT_EQ(world.loads, std::vector<std::string>{"2.MainScene"});
    }
}

TEST_F(LobbyTest, PlayButtonsCallTheGivenAction) {
    std::vector<bool> asked;
    LobbyActions actions;
    // A given action replaces the built-in load: it receives false for online and true for solo,
    // and the loader stays idle.
    actions.play = [&asked](bool solo) { asked.push_back(solo); };
    Build(actions);
    world.Click(lobby.menu.play_online->gameObject());
    world.Click(lobby.menu.play_solo->gameObject());
    EXPECT_EQ(asked, (std::vector<bool>{false, true}));
    EXPECT_FALSE(lobby.loading.loader->loading());
}

TEST_F(LobbyTest, MenuButtonsOpenTheirWindows) {
    Build();
    struct Case {
        engine::Button* button;
        engine::GameObject* window;
    };
    for (const Case& c :
         {Case{lobby.menu.roster, lobby.roster.window}, Case{lobby.menu.rankings, lobby.ranking.window},
          Case{lobby.menu.options, lobby.options.window}, Case{lobby.menu.story, lobby.story.window},
          Case{lobby.menu.quit, lobby.quit.window}}) {
        // The window is closed after each check, since one left open could cover the next menu
        // button and take its click.
        world.Click(c.button->gameObject());
        EXPECT_TRUE(c.window->activeSelf()) << c.window->name();
        c.window->SetActive(false);
    }
    EXPECT_EQ(HeroSelectWiindow::current.get(), lobby.roster.roster);
}

TEST_F(LobbyTest, CloseButtonsAndBackKeyCloseWindows) {
    Build();
    world.Click(lobby.menu.roster->gameObject());
    world.Click(lobby.roster.close->gameObject());
    EXPECT_FALSE(lobby.roster.window->activeSelf());

    world.Click(lobby.menu.options->gameObject());
    // Escape closes the open options window without also opening the quit window; only the next
    // press, with nothing open, asks about quitting.
    world.Key(engine::Key::Escape);
    EXPECT_FALSE(lobby.options.window->activeSelf());
    EXPECT_FALSE(lobby.quit.window->activeSelf());
    world.Key(engine::Key::Escape);
    EXPECT_TRUE(lobby.quit.window->activeSelf());
    world.Click(lobby.quit.no->gameObject());
    EXPECT_FALSE(lobby.quit.window->activeSelf());
    world.Key(engine::Key::Escape);
    world.Click(lobby.quit.ok->gameObject());
    EXPECT_TRUE(world.engine.quitRequested());
}

TEST_F(LobbyTest, StoryScreenOpensOnItsFirstLineAndStepsToTheLobby) {
    Build();
    world.Click(lobby.menu.story->gameObject());
    EXPECT_EQ(lobby.story.story->MsgText->text, "깨어나라 용자여..")
        << "no blank screen before the first line";
    // The screen opens on its first line, four clicks reach the last one with no load requested,
    // and the fifth click leads to the load.
    for (int i = 0; i < 4; ++i)
        world.Click(*lobby.story.window);
    EXPECT_EQ(lobby.story.story->MsgText->text, "어? 용사? 내가 용사인가?");
    EXPECT_TRUE(world.loads.empty());
    world.Click(*lobby.story.window);
    world.Seconds(3.0f);
    EXPECT_EQ(world.loads, std::vector<std::string>{"1.Lobby"});
}

TEST_F(LobbyTest, StoryBattleButtonOnlyWithItsAction) {
    Build();
    EXPECT_FALSE(lobby.menu.story_battle->gameObject().activeSelf());

    // The first lobby was built without actions and keeps its button hidden, so the other half
    // needs a second world and shell.
    ShellWorld other;
    int started = 0;
    LobbyActions actions;
    actions.story_battle = [&started] { ++started; };
    LobbyShell with = BuildLobbyShell(other.scene(), actions);
    other.Frames(1);
    other.Click(with.menu.story_battle->gameObject());
    EXPECT_EQ(started, 1);
}

struct NewPlayerLobby : LobbyTest {
    NewPlayerLobby() : LobbyTest(false) {}
};

TEST_F(NewPlayerLobby, NameWindowCoversTheMenuUntilANameIsGiven) {
    Build();
    EXPECT_TRUE(lobby.name.window->activeSelf());
    // The name window lies over the menu and keeps this click from the play button; the same click
    // starts loading at the end, once the window has closed.
    world.Click(lobby.menu.play_solo->gameObject());
    EXPECT_FALSE(lobby.loading.loader->loading());
    // The order matters: the click selects the field, the queued text goes in during the next
    // frame, and only then can OK take the name.
    world.Click(lobby.name.field->gameObject());
    world.engine.input().QueueText("Jun");
    world.Frames(1);
    world.Click(lobby.name.ok->gameObject());
    EXPECT_EQ(world.data().GetID(), "Jun");
    EXPECT_FALSE(lobby.name.window->activeSelf());
    world.Click(lobby.menu.play_solo->gameObject());
    EXPECT_TRUE(lobby.loading.loader->loading());
}

}  // namespace
