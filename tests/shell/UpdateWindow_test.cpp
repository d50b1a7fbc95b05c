/*
 * Opens the update window for different server versions and checks its message, its store control
 * and its layout. Each test puts the store address into NetSettings, builds the window, runs a
 * frame, calls Open and runs another frame before it reads anything. The version given to Open,
 * compared with this game's own, chooses the message.
 */
#include "shell/UpdateWindow.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/NetSettings.h"
#include "scenes/UpdateWindowRecipe.h"
#include "support/Layout.h"
#include "support/ShellWorld.h"

namespace {

using shell_test::LayoutFaults;
using shell_test::ShellWorld;

// A refused version names the server's version beside this game's, and the store
// address with its control only when one is set and the update is this game's to make.
TEST(UpdateWindow, SaysWhichVersionTheServerSpeaksAndWhereToGetIt) {
    // An empty server means that the refusal came without a version.
    struct Case {
        std::optional<int16_t> server;
        const char* store;
        const char* text;
        bool store_button;
    };
    // This game speaks 4096. 4097 is newer, so the address and its button appear; 4000 is older,
    // so neither does, although an address is set.
    const Case cases[] = {
        {std::nullopt, "",
         "The server does not accept this copy's version 4096.\nGet the new version where you got the game.",
         false},
        {int16_t{4097}, "https://store.test/ninefold",
         "Version 4097 of the game is out; this copy is version 4096.\nGet the new version at "
         "https://store.test/ninefold",
         true},
        {int16_t{4000}, "https://store.test/ninefold",
         "The server runs the older version 4000; this copy is version 4096.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ShellWorld world;
        world.engine.Service<NetSettings>().store_url = c.store;
        const UpdateWindowParts parts = BuildUpdateWindow(world.canvas(), 27);
        world.Frames(1);
        // Building leaves the window hidden; Open is what shows it.
        EXPECT_FALSE(parts.window->activeSelf());
        parts.update->Open(c.server);
        world.Frames(1);
        EXPECT_TRUE(parts.window->activeInHierarchy());
        EXPECT_EQ(parts.update->Message->text, c.text);
        EXPECT_EQ(parts.store->gameObject().activeSelf(), c.store_button);
        // LayoutFaults skips inactive controls, so the store button counts here only in the case
        // that shows it.
        const auto faults = LayoutFaults(*parts.window);
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
        world.Click(parts.back->gameObject());
        EXPECT_FALSE(parts.window->activeSelf()) << "OK closes it";
    }
}

TEST(UpdateWindow, FitsInEveryLanguage) {
    for (const char* language : {"ko", "ja", "zh_CN", "zh_TW", "de", "fr", "en"}) {
        SCOPED_TRACE(language);
        ShellWorld world(1.0f / 30.0f, 1, language);
        // An address together with a version above 4096 brings up the store button too, so its
        // caption and place are measured in each language.
        world.engine.Service<NetSettings>().store_url = "https://store.example.org/apps/ninefold";
        const UpdateWindowParts parts = BuildUpdateWindow(world.canvas(), 164);
        world.Frames(1);
        parts.update->Open(int16_t{4097});
        world.Frames(1);
        const auto faults = LayoutFaults(*parts.window);
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    }
}

}  // namespace
