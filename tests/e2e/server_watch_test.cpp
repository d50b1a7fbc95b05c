// The real ninefold-server on loopback with scripted clients: players of a running match are listed in
// the matchmaking lobby under their match's watch id; a watcher gets the history, then every turn list
// the players get, then the end; the players learn how many watch; watchers past the cap, unknown and
// finished matches are refused, and whatever a watcher sends for the match is refused.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

#include "battle/rules/MatchHistory.h"
#include "support/MatchPlayer.h"
#include "support/ScriptedClient.h"
#include "support/SeatedPlayers.h"
#include "support/ServerProcess.h"

namespace testing_support {
namespace {

using H = HEROTYPE;
using protocol_ext::WatchOutcome;

// 18 s turns last 450 ms; at most two watchers per match.
const std::vector<std::string> kServerArgs = {"--pace", "40", "--max-watchers", "2"};

// A client in the match server's lobby, watching or asking to.
struct Watcher {
    ScriptedClient client;
    std::vector<std::vector<uint8_t>> lists;
    bool ended = false;
    // How the match ended for the watchers (protocol_ext::WatchEnd), once WATCH_END came.
    std::optional<uint8_t> how;

    // The watch id the lobby lists both players under, once a list names them.
    std::optional<int32_t> FindMatch(const std::string& first, const std::string& second) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < deadline) {
            const auto message = client.Next(Ext(protocol_ext::kPlayingList), 2s);
            const auto list = message ? message->As<protocol::PlayingList>() : std::nullopt;
            if (!list) continue;
            std::optional<int32_t> a, b;
            for (const protocol::LobbyUser& player : list->players) {
                if (player.name == first) a = player.serial;
                if (player.name == second) b = player.serial;
            }
            if (a && a == b) return a;
        }
        return std::nullopt;
    }
    std::optional<protocol::WatchResult> Ask(int32_t watch_id) {
        client.Send(protocol::WatchRequest{protocol_ext::kWatchRequestVersion, watch_id});
        const auto answer = client.Next(Ext(protocol_ext::kWatchResult));
        return answer ? answer->As<protocol::WatchResult>() : std::nullopt;
    }
    // Asks to watch and takes the history that follows; false unless let in with a history.
    bool Take(int32_t watch_id) {
        const auto answer = Ask(watch_id);
        return answer && answer->outcome == static_cast<uint8_t>(WatchOutcome::Watching) &&
               ReceiveHistory(client).has_value();
    }
    void Step() {
        client.Pump();
        while (!client.inbox().empty()) {
            const Message message = std::move(client.inbox().front());
            client.inbox().pop_front();
            if (message.Is(PROTOCOL::TURN_HEROLIST_REG)) lists.push_back(message.bytes);
            if (message.protocol != protocol_ext::kWatchEnd) continue;
            ended = true;
            if (const auto end = message.As<protocol::WatchEnd>()) how = end->how;
        }
    }
};

// Each watcher enters the match server's lobby; the watch id the first finds Ari and Bo's match under.
std::optional<int32_t> EnterAndFind(const ServerProcess& server, const std::vector<Watcher*>& watchers) {
    for (Watcher* watcher : watchers)
        if (!watcher->client.EnterMatchServer(server.match_port(), "Watcher", 0)) return std::nullopt;
    return watchers.front()->FindMatch("Ari", "Bo");
}

std::vector<int16_t> CountsTold(const MatchPlayer& player) {
    std::vector<int16_t> counts;
    for (const Message& message : player.extensions())
        if (const auto note = message.As<protocol::WatcherCount>()) counts.push_back(note->watchers);
    return counts;
}

TEST(ServerWatch, WatchersSeeWhatThePlayersSeeAndThePlayersSeeHowManyWatch) {
    ServerProcess server(kServerArgs);
    ASSERT_TRUE(server.started()) << server.Log();
    SeatedPlayer ari, bo;
    Admit(ari, server, "Ari", {{H::HUMAN_WARRIOR, 0}, {H::HUMAN_CLERIC, 4}}, 11);
    Admit(bo, server, "Bo", {{H::ORC_WARRIOR, 1}, {H::DWARF_ARCHER, 8}}, 12);
    ASSERT_TRUE(Pair(ari, bo)) << server.Log();
    const auto play_a_little = [&](size_t lists) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (ari.match->lists().size() < lists && !ari.match->over() &&
               std::chrono::steady_clock::now() < deadline) {
            ari.match->Step();
            bo.match->Step();
        }
    };
    play_a_little(3);

    Watcher first, second, third;
    const auto watch_id = EnterAndFind(server, {&first, &second, &third});
    ASSERT_TRUE(watch_id) << server.Log();
    for (Watcher* watcher : {&first, &second}) {
        const auto answer = watcher->Ask(*watch_id);
        ASSERT_TRUE(answer) << server.Log();
        EXPECT_EQ(answer->outcome, static_cast<uint8_t>(WatchOutcome::Watching));
    }
    const auto history = ReceiveHistory(first.client);
    ASSERT_TRUE(history) << server.Log();
    EXPECT_EQ(history->seats[0].name, "Ari");
    EXPECT_EQ(history->seats[1].name, "Bo");
    ASSERT_TRUE(ReceiveHistory(second.client));
    // The cap, and a made-up id: refused, and the asker stays in the lobby.
    for (const auto& [id, outcome] :
         {std::pair{*watch_id, WatchOutcome::Full}, std::pair{*watch_id ^ 0x5a5a5a, WatchOutcome::NotHere}}) {
        const auto refused = third.Ask(id);
        ASSERT_TRUE(refused) << server.Log();
        EXPECT_EQ(refused->outcome, static_cast<uint8_t>(outcome));
    }
    EXPECT_FALSE(third.client.WaitClosed(200ms));

    // A watcher's move reaches no referee.
    second.client.Send(protocol::FingerMove{1, 1, 0});
    EXPECT_TRUE(server.WaitForLog("a watcher takes no part in the match", 2s)) << server.Log();

    const size_t lists_before = ari.match->lists().size();
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (!(ari.match->over() && bo.match->over() && first.ended && second.ended) &&
           std::chrono::steady_clock::now() < end) {
        ari.match->Step();
        bo.match->Step();
        first.Step();
        second.Step();
    }
    ASSERT_TRUE(ari.match->over() && bo.match->over()) << server.Log();
    ASSERT_TRUE(first.ended && second.ended) << server.Log();
    EXPECT_TRUE(ari.match->problems().empty()) << ari.match->problems().front();

    // The history's lists and the ones that came live are every list Ari got, in order.
    size_t history_lists = 0;
    for (const history::Step& step : history->steps)
        history_lists += step.kind == history::StepKind::TurnList ? 1 : 0;
    EXPECT_GE(history_lists, lists_before - 1);
    ASSERT_FALSE(first.lists.empty());
    ASSERT_EQ(history_lists + first.lists.size(), ari.match->lists().size());
    EXPECT_TRUE(std::equal(first.lists.begin(), first.lists.end(),
                           ari.match->lists().end() - static_cast<std::ptrdiff_t>(first.lists.size())));
    EXPECT_EQ(first.lists, second.lists);
    EXPECT_EQ(CountsTold(*ari.match), (std::vector<int16_t>{2}));
    EXPECT_EQ(CountsTold(*bo.match), (std::vector<int16_t>{2}));

    const auto late = third.Ask(*watch_id);
    ASSERT_TRUE(late) << server.Log();
    EXPECT_EQ(late->outcome, static_cast<uint8_t>(WatchOutcome::Finished));
}

// Watchers live on threads of their own (two here, beside two for the matches): one still gets the
// history, every list Ari gets and the end; one that leaves midway is forgotten, and the players learn
// the smaller count.
TEST(ServerWatch, WatchersOnTheirOwnThreadsGetEveryStepAndTheirLeavingIsCounted) {
    ServerProcess server(
        {"--pace", "20", "--max-watchers", "3", "--network-threads", "2", "--watch-threads", "2"});
    ASSERT_TRUE(server.started()) << server.Log();
    SeatedPlayer ari, bo;
    Admit(ari, server, "Ari", {{H::HUMAN_WARRIOR, 0}, {H::HUMAN_CLERIC, 4}}, 11);
    Admit(bo, server, "Bo", {{H::ORC_WARRIOR, 1}, {H::DWARF_ARCHER, 8}}, 12);
    ASSERT_TRUE(Pair(ari, bo)) << server.Log();

    auto staying = std::make_unique<Watcher>();
    auto leaving = std::make_unique<Watcher>();
    const auto watch_id = EnterAndFind(server, {staying.get(), leaving.get()});
    ASSERT_TRUE(watch_id) << server.Log();
    for (Watcher* watcher : {staying.get(), leaving.get()}) {
        const auto answer = watcher->Ask(*watch_id);
        ASSERT_TRUE(answer) << server.Log();
        ASSERT_EQ(answer->outcome, static_cast<uint8_t>(WatchOutcome::Watching));
    }
    const auto history = ReceiveHistory(staying->client);
    ASSERT_TRUE(history) << server.Log();
    ASSERT_TRUE(ReceiveHistory(leaving->client)) << server.Log();

    const auto play_until = [&](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            ari.match->Step();
            bo.match->Step();
            staying->Step();
            if (leaving) leaving->Step();
        }
        return done();
    };
    // Idle players (a turn lasts 900 ms): the count of two goes out, past the 250 ms in which changes
    // gather, then the leaving's own note.
    std::this_thread::sleep_for(300ms);
    leaving.reset();
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(play_until([&] {
        return (CountsTold(*ari.match).size() == 2 && CountsTold(*bo.match).size() == 2) || ari.match->over();
    })) << server.Log();
    EXPECT_EQ(CountsTold(*ari.match), (std::vector<int16_t>{2, 1}));
    EXPECT_EQ(CountsTold(*bo.match), (std::vector<int16_t>{2, 1}));

    ASSERT_TRUE(play_until([&] { return ari.match->over() && bo.match->over() && staying->ended; }))
        << server.Log();
    EXPECT_TRUE(ari.match->problems().empty()) << ari.match->problems().front();
    size_t history_lists = 0;
    for (const history::Step& step : history->steps)
        history_lists += step.kind == history::StepKind::TurnList ? 1 : 0;
    ASSERT_FALSE(staying->lists.empty());
    ASSERT_EQ(history_lists + staying->lists.size(), ari.match->lists().size());
    EXPECT_TRUE(std::equal(staying->lists.begin(), staying->lists.end(),
                           ari.match->lists().end() - static_cast<std::ptrdiff_t>(staying->lists.size())));
}

// A server told to stop (SIGTERM) while a match has watchers: each watcher gets WATCH_END, "stopped
// without a result", before its connection closes; the players' connections close as they always did.
TEST(ServerWatch, AStoppingServerTellsItsWatchersBeforeClosingTheirConnections) {
    ServerProcess server({"--pace", "40", "--max-watchers", "2", "--watch-threads", "2"});
    ASSERT_TRUE(server.started()) << server.Log();
    SeatedPlayer ari, bo;
    Admit(ari, server, "Ari", {{H::HUMAN_WARRIOR, 0}, {H::HUMAN_CLERIC, 4}}, 11);
    Admit(bo, server, "Bo", {{H::ORC_WARRIOR, 1}, {H::DWARF_ARCHER, 8}}, 12);
    ASSERT_TRUE(Pair(ari, bo)) << server.Log();
    Watcher first, second;
    const auto watch_id = EnterAndFind(server, {&first, &second});
    ASSERT_TRUE(watch_id) << server.Log();
    for (Watcher* watcher : {&first, &second})
        ASSERT_TRUE(watcher->Take(*watch_id)) << server.Log();
    // A few turns go by: steps are on their way to the watchers when the server stops.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (ari.match->lists().size() < 4 && !ari.match->over() &&
           std::chrono::steady_clock::now() < deadline) {
        ari.match->Step();
        bo.match->Step();
        first.Step();
        second.Step();
    }
    ASSERT_FALSE(ari.match->over()) << server.Log();

    EXPECT_EQ(server.Stop(), 0) << server.Log();
    for (Watcher* watcher : {&first, &second}) {
        ASSERT_TRUE(watcher->client.WaitClosed()) << server.Log();
        watcher->Step();
        EXPECT_TRUE(watcher->ended) << server.Log();
        EXPECT_EQ(watcher->how, static_cast<uint8_t>(protocol_ext::WatchEnd::Stopped));
    }
    for (SeatedPlayer* player : {&ari, &bo})
        EXPECT_TRUE(player->client->WaitClosed()) << player->name;
}

}  // namespace
}  // namespace testing_support
