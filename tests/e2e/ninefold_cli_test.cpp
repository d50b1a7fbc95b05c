// The game program's command line, run as a person runs it.
#include <gtest/gtest.h>

#include "support/process.h"

using testing_support::BuiltProgram;
using testing_support::RunProgram;

namespace {

TEST(NinefoldCli, HelpListsTheFlags) {
    auto r = RunProgram(BuiltProgram("ninefold"), {"--help"});
    EXPECT_EQ(r.exit_code, 0);
    // Each flag is looked for separately, so one run names all that are absent from the help.
    for (const char* flag : {"--headless", "--frames", "--seed", "--profile", "--lang", "--realtime"})
        EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
}

TEST(NinefoldCli, UnknownFlagExitsWithTwoAndOneLine) {
    auto r = RunProgram(BuiltProgram("ninefold"), {"--no-such-flag"});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("--no-such-flag"), std::string::npos);
    // Exactly one newline means a single finished line, with no usage text after it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
}

TEST(NinefoldCli, HeadlessRunsTheGivenFramesAndExits) {
    auto r = RunProgram(BuiltProgram("ninefold"), {"--headless", "--frames", "30"}, {}, 30.0);
    // Checked apart from the exit code, to tell a run that never stops from one that fails.
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 0) << r.err;
}

}  // namespace
