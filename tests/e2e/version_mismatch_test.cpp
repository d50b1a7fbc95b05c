// A game whose version the servers refuse: it logs the mismatch, asks nothing more, and two seconds
// later sends the player to the store page, or, with none set, says so and opens nothing. Stand-in
// servers answer the version checks; a stand-in xdg-open on PATH notes every address it is given.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "support/AutoplayClient.h"
#include "support/FakeGameServer.h"
#include "support/OnlineChecks.h"

namespace testing_support {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr double kRate = 4.0;
// 30 s of game time: the lobby's check, the lobby's wait for its server, then the battle scene's check.
constexpr const char* kFrames = "900";
constexpr const char* kMismatch = "Client version does not match the game server version";
constexpr const char* kNoStore =
    "This version of the game is outdated and no store page is set (NINEFOLD_STORE_URL)";
// The store page opens 2 s of game time after the mismatch.
constexpr double kStoreDelay = 2.0;
constexpr double kCatchUp = 0.25;
constexpr double kLagAllowance = 3.0;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fake xdg-open in <folder>/bin that appends its arguments, one per line, to <folder>/opened.
std::string InstallFakeOpener(const std::string& folder) {
    const std::string bin = folder + "/bin";
    mkdir(bin.c_str(), 0755);
    const std::string opener = bin + "/xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" << folder
                          << "/opened'\n";
    chmod(opener.c_str(), 0755);
    return bin;
}

struct StoreCase {
    const char* what;
    std::string store_url;  // "" : none set
};

void PrintTo(const StoreCase& c, std::ostream* out) {
    *out << c.what;
}

class VersionMismatch : public testing::TestWithParam<StoreCase> {};

TEST_P(VersionMismatch, BothServersRefuseTheVersionAndTheStoreIsOpenedOnlyWhenOneIsSet) {
    const StoreCase& c = GetParam();
    FakeGameServer lobby(0);
    FakeGameServer match(0);
    ASSERT_TRUE(lobby.listening() && match.listening());
    ScratchFolder tools;
    const char* path = std::getenv("PATH");
    AutoplaySetup setup;
    setup.name = "Vera";
    setup.rate = kRate;
    setup.lobby_port = lobby.port();
    setup.match_port = match.port();
    setup.extra_args = {"--frames", kFrames};
    setup.env = {"PATH=" + InstallFakeOpener(tools.path()) + ":" + (path ? path : "/usr/bin:/bin"),
                 "NINEFOLD_STORE_URL=" + c.store_url};
    AutoplayClient game(setup);

    const std::optional<int> exit = game.program().Wait(120s);
    ASSERT_TRUE(exit) << game.program().Err();
    EXPECT_EQ(*exit, 0) << game.program().Err();
    EXPECT_EQ(FaultLines(game.program().Err()), std::vector<std::string>{});

    // The lobby scene asked with the version alone, was refused, and asked nothing more there.
    const std::vector<Message> lobby_got = lobby.Received();
    ASSERT_EQ(lobby_got.size(), 1u);
    EXPECT_TRUE(lobby_got[0].Is(PROTOCOL::PROGRAM_VER_REQ));
    EXPECT_EQ(lobby_got[0].bytes.size(), 6u) << "size field, protocol id and the version";
    EXPECT_EQ(lobby_got[0].Reader().pop_int16(), ToProtocolId(PROTOCOL::VERSION));
    // The battle scene asked with the player's profile and was refused too; it never searched, and
    // all it sent afterwards was its leaving as the program ended.
    const std::vector<Message> match_got = match.Received();
    ASSERT_GE(match_got.size(), 1u);
    ASSERT_TRUE(match_got[0].Is(PROTOCOL::PROGRAM_VER_REQ));
    for (size_t i = 1; i < match_got.size(); ++i)
        EXPECT_TRUE(match_got[i].Is(PROTOCOL::EXIT_USER_REQ))
            << "message " << i << ": " << match_got[i].protocol;
    Korvid::CPacket match_check = match_got[0].Reader();
    int16_t version = 0;
    std::string name;
    EXPECT_TRUE(match_check.pop_fields(version, name));
    EXPECT_EQ(version, ToProtocolId(PROTOCOL::VERSION));
    EXPECT_EQ(name, "Vera");

    // Each refusal is logged, and 2 s of game time later the store is (or is said not to be) opened.
    const auto lines = game.program().ErrLines();
    std::vector<Clock::time_point> refused;
    std::vector<Clock::time_point> no_store;
    for (const auto& line : lines) {
        // After the line's UTC time: the level, then exactly the text.
        if (line.text.ends_with(std::string(" [error] ") + kMismatch)) refused.push_back(line.at);
        if (line.text.find(kNoStore) != std::string::npos) no_store.push_back(line.at);
    }
    ASSERT_EQ(refused.size(), 2u) << game.program().Err();
    const std::string opened = ReadAll(tools.path() + "/opened");
    if (c.store_url.empty()) {
        EXPECT_EQ(opened, "") << "nothing may be opened without a store page";
        ASSERT_EQ(no_store.size(), 2u) << game.program().Err();
        for (size_t i = 0; i < 2; ++i) {
            const double delay = std::chrono::duration<double>(no_store[i] - refused[i]).count();
            EXPECT_GE(delay, kStoreDelay / kRate - kCatchUp);
            EXPECT_LE(delay, kStoreDelay / kRate + kLagAllowance);
        }
    } else {
        // The address reaches the opener unchanged, as one argument, once per refusal.
        EXPECT_EQ(no_store.size(), 0u) << game.program().Err();
        EXPECT_EQ(opened, c.store_url + "\n" + c.store_url + "\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    StorePage, VersionMismatch,
    testing::Values(StoreCase{"NoStorePage", ""},
                    StoreCase{"StorePageSet",
                              "https://store.example/ninefold?from=game&lang=en; echo $HOME"}),
    [](const testing::TestParamInfo<StoreCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace testing_support
