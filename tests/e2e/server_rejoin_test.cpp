// The real ninefold-server on loopback with scripted clients: a player whose connection drops mid-match
// takes the seat back with its seat token and both play the match to its end; one who stays away loses;
// tokens that open no empty seat are refused.
#include <gtest/gtest.h>

#include <memory>

#include "battle/rules/MatchHistory.h"
#include "support/MatchPlayer.h"
#include "support/ScriptedClient.h"
#include "support/SeatedPlayers.h"
#include "support/ServerProcess.h"

namespace testing_support {
namespace {

using H = HEROTYPE;
using protocol_ext::RejoinOutcome;

// Every wait is divided by the pace: 18 s turns last 450 ms, the 80 s grace 2 s.
const std::vector<std::string> kServerArgs = {"--pace", "40", "--rejoin-grace", "80"};

server::Roster FirstRoster() {
    return {{H::HUMAN_WARRIOR, 0}, {H::HUMAN_CLERIC, 4}, {H::UNDEAD_ARCHER, 7}};
}
// Bo's roster in each test. The first test hands it over twice, to Admit and to the MatchPlayer
// built after the rejoin, so one function keeps the two the same.
server::Roster SecondRoster() {
    return {{H::ORC_WARRIOR, 1}, {H::ORC_SHAMAN, 3}, {H::DWARF_ARCHER, 8}};
}

using Player = SeatedPlayer;

// A new connection of `serial` past the version check asks for the seat; the answer.
std::optional<protocol::RejoinResult> AskForSeat(ScriptedClient& client, const ServerProcess& server,
                                                 const std::string& name, int32_t serial,
                                                 const std::string& token) {
    // An empty result covers a failed entry, no answer and an answer that does not parse, so
    // callers assert on it before reading the outcome.
    if (!client.EnterMatchServer(server.match_port(), name, serial)) return std::nullopt;
    client.Send(protocol::RejoinRequest{protocol_ext::kRejoinRequestVersion, token});
    const auto answer = client.Next(Ext(protocol_ext::kRejoinResult));
    return answer ? answer->As<protocol::RejoinResult>() : std::nullopt;
}

// Whether the seat of `token` waits for its player, asked on a connection of its own with no version
// check; nothing when no answer came.
std::optional<bool> SeatWaits(const ServerProcess& server, const std::string& token) {
    ScriptedClient client;
    if (!client.Connect(server.match_port())) return std::nullopt;
    client.Send(protocol::SeatQuery{protocol_ext::kSeatQueryVersion, token});
    const auto answer = client.Next(Ext(protocol_ext::kSeatState));
    const auto state = answer ? answer->As<protocol::SeatState>() : std::nullopt;
    // Empty is kept apart from false: an empty optional never equals false, so a check such as
    // EXPECT_EQ(SeatWaits(...), false) fails when the server stays silent instead of passing by
    // accident.
    if (!state) return std::nullopt;
    return state->waiting == 1;
}

std::vector<protocol::OpponentSeat> SeatNotes(const MatchPlayer& player) {
    std::vector<protocol::OpponentSeat> notes;
    // Messages of other kinds give an empty As and are skipped. The notes keep the order in which
    // the player holds its extension messages, which the checks by index rely on.
    for (const Message& message : player.extensions())
        if (const auto note = message.As<protocol::OpponentSeat>()) notes.push_back(*note);
    return notes;
}

TEST(ServerRejoin, ADroppedPlayerTakesTheSeatBackAndBothFinishWithTheSameLists) {
    ServerProcess server(kServerArgs);
    ASSERT_TRUE(server.started()) << server.Log();
    Player ari, bo;
    Admit(ari, server, "Ari", FirstRoster(), 3);
    Admit(bo, server, "Bo", SecondRoster(), 4);
    ASSERT_TRUE(Pair(ari, bo)) << server.Log();
    // Copied now because bo.match is destroyed below, while the token is still needed to ask for
    // the seat.
    const std::string token = bo.match->seat_token();
    EXPECT_EQ(token.size(), 32u);
    EXPECT_NE(token, ari.match->seat_token());

    // A few turns, then Bo's connection drops while Ari plays on.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // The deadline only ends the loop. The assertions after it decide whether enough lists came
    // and whether the match still runs, since a finished match would leave no seat to come back
    // to.
    while (bo.match->lists().size() < 5 && std::chrono::steady_clock::now() < deadline) {
        ari.match->Step();
        bo.match->Step();
    }
    ASSERT_GE(bo.match->lists().size(), 5u) << server.Log();
    ASSERT_FALSE(bo.match->over());
    EXPECT_EQ(SeatWaits(server, token), false) << "Bo is still in his seat";
    EXPECT_EQ(SeatWaits(server, std::string(32, 'a')), false) << "no seat has that token";
    const uint8_t bo_number = bo.match->user_number();
    // The match player was built on the client, so it goes first; destroying the client is what
    // drops the connection.
    bo.match.reset();
    bo.client.reset();
    // The server notices the drop in its own time. Asking about the seat before this line is
    // logged could still find it taken.
    ASSERT_TRUE(server.WaitForLog("Bo (" + std::to_string(bo.serial) + ") lost connection", 5s))
        << server.Log();
    EXPECT_EQ(SeatWaits(server, token), true) << server.Log();
    EXPECT_EQ(SeatWaits(server, ari.match->seat_token()), false);
    // Longer than one 450 ms turn, so play moves on without Bo, yet well inside the 2 s grace,
    // which leaves about 1.5 s to come back.
    const auto away_until = std::chrono::steady_clock::now() + 500ms;
    while (std::chrono::steady_clock::now() < away_until)
        ari.match->Step();

    bo.client = std::make_unique<ScriptedClient>();
    const auto answer = AskForSeat(*bo.client, server, "Bo", bo.serial, token);
    ASSERT_TRUE(answer) << server.Log();
    EXPECT_EQ(answer->outcome, static_cast<uint8_t>(RejoinOutcome::Seated));
    EXPECT_EQ(answer->usernum, bo_number);
    // The history follows the answer on the same connection and is taken off it before a
    // MatchPlayer starts reading there.
    const auto history = ReceiveHistory(*bo.client);
    ASSERT_TRUE(history) << server.Log();
    // User numbers start at 1 and the seats at index 0: number 2 is seats[1].
    EXPECT_EQ(history->seats[bo_number - 1].name, "Bo");
    bo.match = std::make_unique<MatchPlayer>(*bo.client, SecondRoster(), 5);
    // This MatchPlayer is new and saw nothing of the turns before the drop. Those lists can only
    // come from the history, and the comparison with Ari's lists at the end depends on them.
    bo.match->Resume(*history, bo_number);
    EXPECT_EQ(SeatWaits(server, token), false) << "the seat is taken back";

    const auto end = std::chrono::steady_clock::now() + 60s;
    while (!(ari.match->over() && bo.match->over()) && std::chrono::steady_clock::now() < end) {
        ari.match->Step();
        bo.match->Step();
    }
    ASSERT_TRUE(ari.match->over() && bo.match->over()) << server.Log();
    EXPECT_NE(ari.match->won(), bo.match->won());
    // Both devices saw the same battle from the first list to the last.
    EXPECT_EQ(ari.match->lists(), bo.match->lists());
    // The streamed part runs only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(ari.match->problems().empty()) << ari.match->problems().front();
    EXPECT_TRUE(bo.match->problems().empty()) << bo.match->problems().front();
    const auto notes = SeatNotes(*ari.match);
    // One note for the drop and one for the return; the questions about the seat add none.
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].empty, 1);
    // The grace as it really runs, after the pace: 80 / 40 = 2.
    EXPECT_EQ(notes[0].seconds_left, 2);
    EXPECT_EQ(notes[1].empty, 0);
    EXPECT_TRUE(server.WaitForLog("took the seat back", 1s));
    EXPECT_EQ(server.Log().find(token), std::string::npos) << "a seat token is a secret";
}

TEST(ServerRejoin, OneWhoStaysAwayPastTheGraceLosesAndTheTokenOpensNothingAfterwards) {
    ServerProcess server(kServerArgs);
    ASSERT_TRUE(server.started()) << server.Log();
    Player ari, bo;
    Admit(ari, server, "Ari", FirstRoster(), 6);
    Admit(bo, server, "Bo", SecondRoster(), 7);
    ASSERT_TRUE(Pair(ari, bo)) << server.Log();
    const std::string token = bo.match->seat_token();
    // Read before the connection drops, so the server's grace cannot have begun earlier and the
    // measured time covers all of it.
    const auto dropped = std::chrono::steady_clock::now();
    bo.match.reset();
    bo.client.reset();

    const auto end = std::chrono::steady_clock::now() + 20s;
    while (!ari.match->over() && std::chrono::steady_clock::now() < end)
        ari.match->Step();
    ASSERT_TRUE(ari.match->over()) << server.Log();
    EXPECT_TRUE(ari.match->won());
    // The lower bound: a win before 80 / 40 = 2 s would mean the grace was cut short. The loop's
    // 20 s is the upper bound.
    EXPECT_GE(std::chrono::steady_clock::now() - dropped, 2s);
    EXPECT_TRUE(server.WaitForLog("did not come back in time", 1s)) << server.Log();
    ASSERT_FALSE(SeatNotes(*ari.match).empty());
    EXPECT_EQ(SeatNotes(*ari.match)[0].empty, 1);

    ScriptedClient late;
    const auto answer = AskForSeat(late, server, "Bo", bo.serial, token);
    ASSERT_TRUE(answer) << server.Log();
    // Once the match is over its token gets the same answer as one that was made up.
    EXPECT_EQ(answer->outcome, static_cast<uint8_t>(RejoinOutcome::UnknownToken));
    EXPECT_FALSE(late.WaitClosed(200ms)) << "a refused player stays in the lobby";
}

TEST(ServerRejoin, TokensThatOpenNoEmptySeatAreRefused) {
    ServerProcess server(kServerArgs);
    ASSERT_TRUE(server.started()) << server.Log();
    Player ari, bo;
    Admit(ari, server, "Ari", FirstRoster(), 8);
    Admit(bo, server, "Bo", SecondRoster(), 9);
    ASSERT_TRUE(Pair(ari, bo)) << server.Log();

    struct Case {
        const char* what;
        std::string name;
        int32_t serial;
        std::string token;
        RejoinOutcome outcome;
        // Whether the server closes the asking connection after its refusal.
        bool closed;
    };
    // In the second case Ari's seat is also occupied, yet WrongPlayer is expected and not
    // SeatTaken: whose token it is counts before whether the seat is free.
    const Case cases[] = {
        {"a made-up token", "Bo", bo.serial, std::string(32, 'a'), RejoinOutcome::UnknownToken, false},
        {"another player's token", "Bo", bo.serial, ari.match->seat_token(), RejoinOutcome::WrongPlayer,
         false},
        {"a seat whose player is connected", "Ari", ari.serial, ari.match->seat_token(),
         RejoinOutcome::SeatTaken, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new connection for each case, as the server closes the one that gets SeatTaken.
        ScriptedClient client;
        const auto answer = AskForSeat(client, server, c.name, c.serial, c.token);
        ASSERT_TRUE(answer) << server.Log();
        EXPECT_EQ(answer->outcome, static_cast<uint8_t>(c.outcome));
        // Seat numbers start at 1, so 0 stands for no seat.
        EXPECT_EQ(answer->usernum, 0);
        // Where the connection should stay open the wait runs its full length, so it is kept to
        // 200 ms; where it should close, 2 s leaves the server time and ends early once it does.
        EXPECT_EQ(client.WaitClosed(c.closed ? 2s : 200ms), c.closed);
    }
    // Before the version check there is no player to seat.
    ScriptedClient early;
    ASSERT_TRUE(early.Connect(server.match_port()));
    // Bo's token is a real one, so the refusal comes from the skipped version check and not from
    // the token.
    early.Send(protocol::RejoinRequest{protocol_ext::kRejoinRequestVersion, bo.match->seat_token()});
    const auto answer = early.Next(Ext(protocol_ext::kRejoinResult));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->As<protocol::RejoinResult>()->outcome, static_cast<uint8_t>(RejoinOutcome::NotInLobby));

    // None of that touched the match: both players are still seated and get its next list.
    const size_t lists = ari.match->lists().size();
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (ari.match->lists().size() == lists && std::chrono::steady_clock::now() < end) {
        ari.match->Step();
        bo.match->Step();
    }
    EXPECT_GT(ari.match->lists().size(), lists);
    // A seat that emptied even briefly would have left notes here, as the drop in the first test
    // does.
    EXPECT_TRUE(SeatNotes(*ari.match).empty());
    EXPECT_TRUE(SeatNotes(*bo.match).empty());
}

}  // namespace
}  // namespace testing_support
