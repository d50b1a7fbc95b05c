// `ninefold --open chat` and `--open invitation`: the matchmaking lobby's windows open
// once a real match server on loopback accepted the client, and the game says so.
#include <gtest/gtest.h>

#include <string>

#include "support/ServerProcess.h"
#include "support/process.h"

namespace {

using testing_support::BuiltProgram;
using testing_support::RunProgram;

TEST(OpenMatchmakingWindow, OpensOnceTheMatchServerAnswers) {
    testing_support::ServerProcess server;
    ASSERT_TRUE(server.started()) << server.Log();
    const std::string match = "127.0.0.1:" + std::to_string(server.match_port());
    for (const char* window : {"chat", "invitation"}) {
        SCOPED_TRACE(window);
        testing_support::ScratchFolder folder;
        // The server's waits are real seconds: 4 s of the clock.
        const auto r = RunProgram(BuiltProgram("ninefold"),
                                  {"--headless", "--realtime", "--open", window, "--frames", "120", "--match",
                                   match, "--profile", folder.path()},
                                  {}, 60.0);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_NE(r.err.find(std::string("opened the ") + window + " window"), std::string::npos) << r.err;
    }
}

}  // namespace
