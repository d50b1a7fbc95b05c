// The game keeps the points of its last match until the lobby server has them. Here the server takes
// the report but is killed before it can store it (a write held up by another program's lock on the
// database): the game got no answer, keeps the points, and the next visit delivers them, once.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/BackgroundProgram.h"
#include "support/DatabaseQuery.h"
#include "support/ServerProcess.h"
#include "support/process.h"

namespace testing_support {
namespace {

using namespace std::chrono_literals;

// Game seconds per wall second, and the server's matching pace.
constexpr const char* kRate = "20";

class Game {
  public:
    explicit Game(std::string profile) : profile_(std::move(profile)) {}

    // A stay in the lobby long enough for its version check, report and record request and their
    // answers on a busy machine (600 frames: 20 game seconds, 5 s), then the program ends.
    void VisitLobby(uint16_t lobby_port) {
        Run(lobby_port, {"--realtime", "--rate", "4", "--frames", "600"});
    }
    // One solo match, played by the computer for the player; its result stays pending.
    void PlaySolo(uint16_t lobby_port) {
        Run(lobby_port, {"--rate", kRate, "--autoplay", "--matches", "1", "--seed", "3"});
    }

  private:
    void Run(uint16_t lobby_port, std::vector<std::string> extra) {
        std::vector<std::string> args = {"--headless",
                                         "--profile",
                                         profile_,
                                         "--name",
                                         "Kit",
                                         "--lobby",
                                         "127.0.0.1:" + std::to_string(lobby_port)};
        args.insert(args.end(), extra.begin(), extra.end());
        BackgroundProgram game(BuiltProgram("ninefold"), args);
        const auto exit = game.Wait(120s);
        ASSERT_TRUE(exit) << game.Err();
        EXPECT_EQ(*exit, 0) << game.Err();
    }
    std::string profile_;
};

TEST(ReportSurvivesServerKill, AReportTakenButNotStoredArrivesOnTheNextVisit) {
    ScratchFolder data;
    const std::string db = data.path() + "/server.db";
    const std::vector<std::string> server_args = {"--lobby-only", "--pace", kRate};
    const std::vector<std::string> server_env = {"NINEFOLD_DB=" + db};
    Game game(data.path() + "/profile");
    {
        ServerProcess first(server_args, server_env);
        ASSERT_TRUE(first.started()) << first.Log();
        game.VisitLobby(first.lobby_port());
        ASSERT_TRUE(first.WaitForLog("registered a new player", 5s)) << first.Log();
        game.PlaySolo(first.lobby_port());
        // The solo match's visit to the lobby on the way out ends before it reports.
        ASSERT_EQ(first.CountInLog("recorded a result"), 0) << first.Log();

        // Another program holds the database's write lock: the server takes the next report but cannot
        // store it before it is killed.
        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        game.VisitLobby(first.lobby_port());
        first.Kill();
        sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
        EXPECT_EQ(first.CountInLog("recorded a result"), 0) << first.Log();
    }
    EXPECT_EQ(QueryDatabaseInt(db, "SELECT COALESCE(SUM(played), 0) FROM players"), 0);

    ServerProcess second(server_args, server_env);
    ASSERT_TRUE(second.started()) << second.Log();
    game.VisitLobby(second.lobby_port());
    EXPECT_TRUE(second.WaitForLog("recorded a result", 5s)) << second.Log();
    // Answered, so the game let go of the points: a further visit reports nothing.
    game.VisitLobby(second.lobby_port());
    EXPECT_EQ(second.CountInLog("recorded a result"), 1) << second.Log();
    EXPECT_EQ(second.CountInLog("lobby: refused END_GAME_REQ"), 0) << second.Log();
    EXPECT_EQ(QueryDatabaseInt(db, "SELECT COALESCE(SUM(played), 0) FROM players"), 1);
    EXPECT_EQ(second.Stop(), 0) << second.Log();
}

}  // namespace
}  // namespace testing_support
