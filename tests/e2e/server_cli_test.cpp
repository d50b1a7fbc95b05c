// The ninefold-server program as an operator runs it: flags, settings, a database it cannot use, and a
// clean stop in the middle of a match.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "support/DatabaseQuery.h"
#include "support/MatchPlayer.h"
#include "support/ScriptedClient.h"
#include "support/ServerProcess.h"
#include "support/process.h"

namespace testing_support {
namespace {

using H = HEROTYPE;

TEST(ServerCli, HelpListsTheFlags) {
    const auto r = RunProgram(BuiltProgram("ninefold-server"), {"--help"});
    EXPECT_EQ(r.exit_code, 0);
    for (const char* flag :
         {"--lobby-port", "--match-port", "--bind", "--db", "--lobby-only", "--match-only", "--pace",
          "--max-connections", "--log-level", "--lobby-ws-port", "--match-ws-port", "--web-root"})
        EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
}

// Exit code 2 is kept for command lines the program rejects; the tests below expect 1 when the
// flags are accepted but startup then fails.
TEST(ServerCli, BadFlagsExitWithTwoAndOneLine) {
    const std::vector<std::vector<std::string>> bad = {
        {"--no-such-flag"},
        {"--lobby-only", "--match-only"},
        {"--pace", "0"},
        {"--lobby-port", "70000"},
        {"--max-connections", "0"},
        {"--log-level", "loud"},
        {"--match-ws-port", "70000"},
        // The files are served on a WebSocket port: one of a server that runs.
        {"--web-root", "/tmp"},
        {"--web-root", "/tmp", "--lobby-ws-port", "0", "--match-only"}};
    for (const auto& args : bad) {
        const auto r = RunProgram(BuiltProgram("ninefold-server"), args);
        EXPECT_EQ(r.exit_code, 2) << args[0];
        // Exactly one newline in the error output means one complete line: a usage text printed
        // after the message would fail here, and so would a message without its line end.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST(ServerCli, ADatabaseThatCannotBeOpenedEndsTheProgramWithTheReason) {
    ScratchFolder folder;
    const std::string garbage = folder.path() + "/garbage.db";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the server opens it. The content matters, because SQLite takes an empty file for
    // a new database and would report no error.
    std::ofstream(garbage) << std::string(4096, '#');
    struct Case {
        std::string path;
        const char* reason;
    };
    for (const Case& c : {Case{garbage, "file is not a database"},
                          Case{folder.path() + "/no/such/folder/x.db", "unable to open database file"}}) {
        const auto r = RunProgram(BuiltProgram("ninefold-server"),
                                  {"--db", c.path, "--lobby-port", "0", "--match-port", "0"}, {}, 20.0);
        EXPECT_EQ(r.exit_code, 1);
        // The path and the reason are matched together, since exit code 1 alone would also fit a
        // startup that failed for another cause.
        EXPECT_NE(r.err.find("cannot open the database " + c.path + ": " + c.reason), std::string::npos)
            << r.err;
    }
}

TEST(ServerCli, AWebRootThatIsNoFolderEndsTheProgramWithTheReason) {
    ScratchFolder folder;
    // The flags are valid together, as the match server runs and has a WebSocket port, and the
    // database path lies in an existing folder. That leaves the missing web root as the reason to
    // stop.
    const auto r = RunProgram(BuiltProgram("ninefold-server"),
                              {"--db", folder.path() + "/x.db", "--lobby-port", "0", "--match-port", "0",
                               "--match-ws-port", "0", "--web-root", folder.path() + "/no-such-folder"},
                              {}, 20.0);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("--web-root " + folder.path() + "/no-such-folder is not a folder"),
              std::string::npos)
        << r.err;
}

TEST(ServerCli, TheDatabaseComesFromTheEnvironmentWhenNoFlagNamesIt) {
    ScratchFolder folder;
    const std::string path = folder.path() + "/from-env.db";
    ServerProcess server({"--lobby-only"}, {"NINEFOLD_DB=" + path});
    ASSERT_TRUE(server.started()) << server.Log();
    EXPECT_NE(server.Log().find("database: " + path), std::string::npos);
    EXPECT_NE(server.lobby_port(), 0);
    EXPECT_EQ(server.match_port(), 0);  // --lobby-only: no match server
    EXPECT_EQ(server.Stop(), 0);
    // Opening an input stream never creates a file, so a good stream shows that the server made
    // the database at the path from the environment.
    std::ifstream file(path);
    EXPECT_TRUE(file.good());
}

TEST(ServerCli, SigtermInTheMiddleOfAMatchDisconnectsEveryoneAndStoresTheMatch) {
    ServerProcess server;
    ASSERT_TRUE(server.started()) << server.Log();
    ScriptedClient lobby_client, ari, bo;
    // Registering gives Ari a serial number and a row in the players table. Bo enters with serial
    // 0, and the queries at the end expect no row for him.
    const int32_t serial = lobby_client.RegisterAtLobby(server.lobby_port());
    ASSERT_GT(serial, 0);
    ASSERT_TRUE(ari.EnterMatchServer(server.match_port(), "Ari", serial));
    ASSERT_TRUE(bo.EnterMatchServer(server.match_port(), "Bo", 0));
    MatchPlayer a(ari, {{H::HUMAN_WARRIOR, 0}}, 1), b(bo, {{H::ORC_WARRIOR, 0}}, 2);
    a.set_away(true);
    b.set_away(true);
    a.Search(0);
    b.Search(0);
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // Both clients are stepped in turn until each has seen the match start. Stopping the server
    // sooner could leave no running match to abort, so a timeout fails at the assertion after the
    // loop.
    while (!(a.started() && b.started()) && std::chrono::steady_clock::now() < deadline) {
        a.Step();
        b.Step();
    }
    ASSERT_TRUE(a.started() && b.started());

    EXPECT_EQ(server.Stop(), 0) << server.Log();
    EXPECT_TRUE(ari.WaitClosed(2s));
    EXPECT_TRUE(bo.WaitClosed(2s));
    // This client takes no part in the match, so its closing shows that the stop reaches lobby
    // connections too.
    EXPECT_TRUE(lobby_client.WaitClosed(2s));
    EXPECT_NE(server.Log().find("(aborted)"), std::string::npos) << server.Log();
    EXPECT_EQ(QueryDatabaseInt(server.database(),
                               "SELECT COUNT(*) FROM matches WHERE ending = 'aborted' AND winner = 0"),
              1);
    EXPECT_EQ(QueryDatabaseInt(server.database(), "SELECT COUNT(*) FROM players"), 1);
    // The sum holds whichever side Ari was given: with serial 1 it is 1 + 0 or 0 + 1.
    EXPECT_EQ(QueryDatabaseInt(server.database(), "SELECT player1_serial + player2_serial FROM matches"),
              serial);
}

}  // namespace
}  // namespace testing_support
