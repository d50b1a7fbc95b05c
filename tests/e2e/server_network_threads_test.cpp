// The real ninefold-server with one network thread and with several: many matches at once, each played
// to its end, players who leave or drop in the middle, and a stop while matches still run. Every match
// and its two players share one thread, so what both devices see stays in step whichever thread runs it.
#include <gtest/gtest.h>
#include <sched.h>

#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/MatchPlayer.h"
#include "support/ScriptedClient.h"
#include "support/ServerProcess.h"

namespace testing_support {
namespace {

using H = HEROTYPE;

// Fast, with turns long enough (0.9 s) that a player who acts is never timed out on a busy machine.
constexpr const char* kPace = "20";

// One admitted player and the match it plays.
struct Contender {
    std::string name;
    std::unique_ptr<ScriptedClient> client = std::make_unique<ScriptedClient>();
    std::unique_ptr<MatchPlayer> player;
};

server::Roster RosterFor(std::size_t i) {
    if (i % 2 == 0) return {{H::HUMAN_WARRIOR, 0}, {H::HUMAN_CLERIC, 4}, {H::UNDEAD_ARCHER, 7}};
    return {{H::ORC_WARRIOR, 1}, {H::ORC_SHAMAN, 3}, {H::DWARF_ARCHER, 8}};
}

// `count` players admitted, searching for any opponent, stepped until every one has its match.
std::vector<Contender> StartMatches(const ServerProcess& server, std::size_t count) {
    std::vector<Contender> all(count);
    for (std::size_t i = 0; i < count; ++i) {
        all[i].name = "P" + std::to_string(i);
        EXPECT_TRUE(all[i].client->EnterMatchServer(server.match_port(), all[i].name, 0));
        all[i].player = std::make_unique<MatchPlayer>(*all[i].client, RosterFor(i), 100 + i);
    }
    for (auto& contender : all)
        contender.player->Search(0);
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    bool started = false;
    while (!started && std::chrono::steady_clock::now() < deadline) {
        started = true;
        for (auto& contender : all) {
            contender.player->Step();
            started = started && contender.player->started();
        }
    }
    EXPECT_TRUE(started) << server.Log();
    return all;
}

// Steps every player still connected until each of them has seen its match end.
bool PlayOut(std::vector<Contender>& all, std::chrono::seconds limit = 90s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        bool over = true;
        for (auto& contender : all) {
            if (!contender.client) continue;
            contender.player->Step();
            over = over && contender.player->over();
        }
        if (over) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
    }
}

// The two sides of each match, found by the names they were told.
std::vector<std::pair<Contender*, Contender*>> Pairs(std::vector<Contender>& all) {
    std::vector<std::pair<Contender*, Contender*>> pairs;
    for (auto& a : all)
        for (auto& b : all)
            if (&a < &b && a.player->opponent_name() == b.name && b.player->opponent_name() == a.name)
                pairs.emplace_back(&a, &b);
    return pairs;
}

// The network threads the debug log says the matches ran on.
std::set<std::string> ThreadsUsed(const std::string& log) {
    std::set<std::string> threads;
    const std::regex line("match [0-9]+ runs on network thread ([0-9]+)");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it)
        threads.insert((*it)[1].str());
    return threads;
}

class ServerNetworkThreads : public testing::TestWithParam<int> {
  protected:
    std::vector<std::string> Args() const {
        return {"--pace", kPace, "--network-threads", std::to_string(GetParam()), "--log-level", "debug"};
    }
};

TEST_P(ServerNetworkThreads, TenMatchesAtOncePlayedToTheEndStayInStep) {
    ServerProcess server(Args());
    ASSERT_TRUE(server.started()) << server.Log();
    EXPECT_TRUE(server.WaitForLog("match server: " + std::to_string(GetParam()) + " network thread", 1s));
    std::vector<Contender> all = StartMatches(server, 20);
    ASSERT_TRUE(PlayOut(all)) << server.Log();

    const auto pairs = Pairs(all);
    ASSERT_EQ(pairs.size(), 10u) << server.Log();
    for (const auto& [a, b] : pairs) {
        EXPECT_TRUE(a->player->problems().empty()) << a->name << ": " << a->player->problems().front();
        EXPECT_TRUE(b->player->problems().empty()) << b->name << ": " << b->player->problems().front();
        EXPECT_EQ(a->player->lists(), b->player->lists()) << a->name << " vs " << b->name;
        EXPECT_EQ(a->player->moves().size(), b->player->moves().size());
        EXPECT_EQ(a->player->purchases(), b->player->purchases());
        EXPECT_NE(a->player->won(), b->player->won());
    }
    EXPECT_TRUE(server.WaitForLog(" ended: ", 5s, 10)) << server.Log();
    EXPECT_EQ(server.Log().find("desync"), std::string::npos) << server.Log();
    // Every move reached its match: no player who acts runs out of time.
    EXPECT_EQ(server.CountInLog("timed out ("), 0) << server.Log();
    EXPECT_EQ(server.CountInLog("refused"), 0) << server.Log();
    // The lobby's thread runs matches only when it is the only one.
    const auto threads = ThreadsUsed(server.Log());
    const int match_threads = GetParam() == 1 ? 1 : GetParam() - 1;
    EXPECT_EQ(threads.size(), static_cast<std::size_t>(std::min(match_threads, 10))) << server.Log();
    EXPECT_EQ(threads.count("0"), GetParam() == 1 ? 1u : 0u) << server.Log();
    EXPECT_EQ(server.Stop(), 0) << server.Log();
    EXPECT_NE(server.Log().find("match records stored: 10, lost: 0"), std::string::npos) << server.Log();
}

// Two players leave (one says so, one drops, with no rejoin grace) and their opponents win at once; the
// server is then stopped with the other matches still running: they end without a winner, every record
// is stored and every connection is closed.
TEST_P(ServerNetworkThreads, LeavingDroppingAndStoppingMidMatch) {
    std::vector<std::string> args = Args();
    args.insert(args.end(), {"--rejoin-grace", "0"});
    ServerProcess server(args);
    ASSERT_TRUE(server.started()) << server.Log();
    std::vector<Contender> all = StartMatches(server, 12);
    auto pairs = Pairs(all);
    ASSERT_EQ(pairs.size(), 6u) << server.Log();
    Contender& leaver = *pairs[0].first;
    Contender& left_behind = *pairs[0].second;
    Contender& dropper = *pairs[1].second;
    Contender& dropped_on = *pairs[1].first;
    ASSERT_TRUE(leaver.client->Send(PROTOCOL::EXIT_USER_REQ));
    dropper.client.reset();
    // Everyone else goes on playing meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!(left_behind.player->over() && dropped_on.player->over()) &&
           std::chrono::steady_clock::now() < deadline) {
        for (auto& contender : all)
            if (contender.client) contender.player->Step();
    }
    EXPECT_TRUE(left_behind.player->over() && left_behind.player->won()) << server.Log();
    EXPECT_TRUE(dropped_on.player->over() && dropped_on.player->won()) << server.Log();
    EXPECT_TRUE(server.WaitForLog("(left)", 5s, 2)) << server.Log();

    std::vector<Contender*> still_playing;
    for (std::size_t i = 2; i < pairs.size(); ++i)
        if (!pairs[i].first->player->over()) still_playing.push_back(pairs[i].first);
    ASSERT_FALSE(still_playing.empty()) << "every match ended before the stop";
    EXPECT_EQ(server.Stop(), 0) << server.Log();
    EXPECT_EQ(server.CountInLog(" ended: "), 6) << server.Log();
    EXPECT_GE(server.CountInLog("(aborted)"), 1) << server.Log();
    EXPECT_NE(server.Log().find("match records stored: 6, lost: 0"), std::string::npos) << server.Log();
    for (Contender* contender : still_playing)
        EXPECT_TRUE(contender->client->WaitClosed(2s)) << contender->name;
}

INSTANTIATE_TEST_SUITE_P(Threads, ServerNetworkThreads, testing::Values(1, 4),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + (info.param == 1 ? "Thread" : "Threads");
                         });

// Without --network-threads the server runs one network thread per core it may run on (its affinity,
// as taskset or a container's CPU set gives it), not one per core of the machine.
TEST(ServerNetworkThreadsDefault, OnePerCoreItMayRunOn) {
    cpu_set_t mine;
    ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
    if (CPU_COUNT(&mine) < 3) GTEST_SKIP() << "needs three usable cores to pin the server to two";
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
        if (CPU_ISSET(cpu, &mine)) {
            CPU_SET(cpu, &two);
            ++taken;
        }
    // The server inherits the affinity of the thread that starts it.
    ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
    ServerProcess server({"--pace", kPace});
    sched_setaffinity(0, sizeof mine, &mine);
    ASSERT_TRUE(server.started()) << server.Log();
    EXPECT_TRUE(server.WaitForLog("match server: 2 network threads, 1 for watchers", 1s)) << server.Log();
    EXPECT_EQ(server.Stop(), 0) << server.Log();
}

}  // namespace
}  // namespace testing_support
