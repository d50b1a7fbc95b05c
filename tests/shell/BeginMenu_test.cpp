/*
 * Checks how a player gets a name and how the main menu shows it. A name can come from a direct
 * call, from the return key in the field or from the OK button; in each case it is stored in the
 * play data, the name window closes and the menu can show it. The stored name outlives a scene
 * change, which the tests use to play several visits to the lobby in one world.
 */
#include "shell/BeginMenu.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "profile/PlayDataManager.h"
#include "scenes/lobby/MainMenuRecipe.h"
#include "scenes/lobby/NameWindowRecipe.h"
#include "support/ShellWorld.h"

namespace {

using shell_test::ShellWorld;

// The menu and its name window, as the lobby builds them.
struct Menu {
    explicit Menu(ShellWorld& world) {
        // The menu has to exist first, because the name window is built with a reference to it.
        menu = BuildMainMenu(world.canvas());
        name = BuildNameWindow(world.canvas(), *menu.menu);
        world.Frames(1);
    }
    MainMenu menu;
    NameWindow name;
};

// Each visit has a block of its own, so the pointers into the old scene are out of reach before
// the next one is loaded.
TEST(BeginMenu, NewPlayerSeesTheNameWindowUntilANameIsStored) {
    ShellWorld world;
    {
        Menu first(world);
        EXPECT_TRUE(first.name.window->activeSelf());
        EXPECT_EQ(first.menu.menu->IDText->text, "??");
    }
    // Every visit to the lobby until then.
    world.engine.scenes().LoadImmediately("1.Lobby");
    {
        Menu again(world);
        EXPECT_TRUE(again.name.window->activeSelf());
        again.menu.menu->OnEndEditName("Hana");
        EXPECT_FALSE(again.name.window->activeSelf());
        EXPECT_EQ(again.menu.menu->IDText->text, "Hana");
    }
    // The name lives in the play data, not in the menu, so the rebuilt menu finds it and keeps the
    // window hidden.
    world.engine.scenes().LoadImmediately("1.Lobby");
    Menu named(world);
    EXPECT_FALSE(named.name.window->activeSelf());
    EXPECT_EQ(named.menu.menu->IDText->text, "Hana");
}

TEST(BeginMenu, EmptyNameIsStoredAndReadsBackAsNoName) {
    ShellWorld world;
    {
        Menu menu(world);
        menu.menu.menu->OnEndEditName("");
        EXPECT_FALSE(menu.name.window->activeSelf());
        EXPECT_EQ(world.data().GetID(), "??");
    }
    world.engine.scenes().LoadImmediately("1.Lobby");
    Menu next(world);
    EXPECT_TRUE(next.name.window->activeSelf());
}

TEST(BeginMenu, NamesPassTheWordFilter) {
    ShellWorld world;
    Menu menu(world);
    // Holds two banned words, each replaced by one star. The menu shows the filtered name, not the
    // typed one.
    menu.menu.menu->OnEndEditName("p2p010");
    EXPECT_EQ(world.data().GetID(), "**");
    EXPECT_EQ(menu.menu.menu->IDText->text, "**");
}

TEST(BeginMenu, RankingLine) {
    struct Case {
        int ranking;
        const char* shown;
    };
    ShellWorld world;
    Menu menu(world);
    // Only -1 of these leaves the line empty; 0 is shown like any other rank.
    for (const Case& c : {Case{7, "No.7"}, Case{-1, ""}, Case{0, "No.0"}, Case{1234, "No.1234"}}) {
        world.data().SetRanking(c.ranking);
        // Storing a rank is followed by a refresh, which writes the line again.
        menu.menu.menu->OnRefreshUserID();
        EXPECT_EQ(menu.menu.menu->RankingText->text, c.shown) << c.ranking;
    }
}

TEST(BeginMenu, TypedNameEndsWithReturn) {
    ShellWorld world;
    Menu menu(world);
    // Typed text goes to the focused field, so the click comes first. The frame after the text
    // lets the field take it in before return ends the entry.
    world.Click(menu.name.field->gameObject());
    ASSERT_TRUE(menu.name.field->isFocused());
    world.engine.input().QueueText("Minjun");
    world.Frames(1);
    world.Key(engine::Key::Return);
    EXPECT_EQ(world.data().GetID(), "Minjun");
    EXPECT_FALSE(menu.name.window->activeSelf());
    EXPECT_EQ(menu.menu.menu->IDText->text, "Minjun");
}

TEST(BeginMenu, OkButtonStoresTheTypedName) {
    ShellWorld world;
    Menu menu(world);
    // The text is put in without focus or return, so only the button can store it.
    menu.name.field->SetText("Sora");
    world.Click(menu.name.ok->gameObject());
    EXPECT_EQ(world.data().GetID(), "Sora");
    EXPECT_FALSE(menu.name.window->activeSelf());
}

TEST(BeginMenu, NameFieldTakesAtMostTwelveCharacters) {
    ShellWorld world;
    Menu menu(world);
    // Fourteen syllables go in and twelve stay. They take 36 bytes in UTF-8, so the field counts
    // characters, not bytes.
    menu.name.field->SetText("가나다라마바사아자차카타파하");
    EXPECT_EQ(menu.name.field->text(), "가나다라마바사아자차카타");
}

TEST(BeginMenu, SecondMenuOnlyLogs) {
    ShellWorld world;
    Menu menu(world);
    world.Make("Other").AddComponent<BeginMenu>();
    EXPECT_TRUE(world.capture->Contains("Not Single BeginMenu"));
    // The menu created first remains the current one.
    EXPECT_EQ(BeginMenu::current.get(), menu.menu.menu);
}

}  // namespace
