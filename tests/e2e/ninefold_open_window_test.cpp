// `ninefold --open NAME` reaches every window of the lobby (through the start screen)
// and of a solo battle (the shop once the player's turn comes), played headless; the
// game says in its log when the window is open. Bad names and flags that cannot go
// together are refused in one line. The matchmaking lobby's windows have a file of
// their own, since they need a server. Nine whole runs of the game take about 30 s
// under the sanitizers; the run through the menus is most of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/ServerProcess.h"  // ScratchFolder
#include "support/process.h"

namespace {

using testing_support::BuiltProgram;
using testing_support::RunProgram;

struct Opening {
    const char* window;
    std::vector<std::string> flags;
    const char* frames = "100";  // the start screen's 2 s and the lobby, or a battle's first turn
};

void PrintTo(const Opening& o, std::ostream* out) {
    *out << o.window;
}

class OpenWindow : public testing::TestWithParam<Opening> {};

TEST_P(OpenWindow, TheGameSaysTheWindowIsOpen) {
    const Opening& o = GetParam();
    testing_support::ScratchFolder folder;
    std::vector<std::string> args = {"--headless", "--open", o.window, "--frames",  o.frames,     "--lang",
                                     "en",         "--seed", "26",     "--profile", folder.path()};
    args.insert(args.end(), o.flags.begin(), o.flags.end());
    const auto r = RunProgram(BuiltProgram("ninefold"), args, {}, 60.0);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find(std::string("opened the ") + o.window + " window"), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(LobbyAndSoloBattle, OpenWindow,
                         testing::Values(Opening{"menu", {"--name", "Ari"}},
                                         Opening{"roster", {"--name", "Ari"}},
                                         Opening{"picker", {"--name", "Ari"}}, Opening{"rankings", {}},
                                         Opening{"options", {}}, Opening{"quit", {}}, Opening{"story", {}},
                                         Opening{"shop", {}},
                                         // through the start screen, the lobby and the loading screen
                                         Opening{"battle-options", {"--autoplay"}, "450"}),
                         [](const testing::TestParamInfo<Opening>& info) {
                             std::string name = info.param.window;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(OpenWindow, BadNamesAndClashingFlagsAreRefusedInOneLine) {
    struct Case {
        std::vector<std::string> args;
        const char* said;
    };
    const Case cases[] = {
        {{"--open", "nowhere"}, "menu, roster, picker"},  // lists the names
        {{"--open", "roster", "--solo"}, "leave out --solo"},
        {{"--open", "chat", "--story"}, "leave out --solo"},
        {{"--open", "shop", "--online"}, "leave out --online"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = RunProgram(BuiltProgram("ninefold"), args, {}, 30.0);
        EXPECT_EQ(r.exit_code, 2) << c.args[1];
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

}  // namespace
