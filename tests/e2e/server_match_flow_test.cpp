// The real ninefold-server on loopback with scripted clients that behave like the game: a full match
// from search to rank points, invitations, the random search, and the lobby chat.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "support/DatabaseQuery.h"
#include "support/MatchPlayer.h"
#include "support/ScriptedClient.h"
#include "support/ServerProcess.h"

namespace testing_support {
namespace {

using H = HEROTYPE;

// Fast enough for tests: every wait is divided by this.
constexpr const char* kPace = "40";

server::Roster FullRoster() {
    return {{H::HUMAN_WARRIOR, 0},
            {H::HUMAN_CLERIC, 4},
            {H::UNDEAD_ARCHER, 7},
            {H::DWARF_ENGINEER, 2},
            {H::ORC_WIZARD, 5}};
}

struct Profile {
    std::string name;
    int32_t serial = 0;
};

// A player registered at the lobby and admitted to the match server.
struct Seat {
    Profile profile;
    ScriptedClient lobby;
    ScriptedClient match;
};

void Admit(Seat& seat, const ServerProcess& server, const std::string& name) {
    seat.profile.name = name;
    seat.profile.serial = seat.lobby.RegisterAtLobby(server.lobby_port());
    ASSERT_GT(seat.profile.serial, 0);
    ASSERT_TRUE(seat.match.EnterMatchServer(server.match_port(), name, seat.profile.serial));
}

struct RankRecord {
    int32_t ranking = 0, points = 0, played = 0, won = 0;
};

// What the game's lobby scene does after a match: version check, the pending points, then its record.
RankRecord ReportAtLobby(const ServerProcess& server, const Profile& profile, int32_t points) {
    ScriptedClient lobby;
    RankRecord record;
    EXPECT_TRUE(lobby.Connect(server.lobby_port()));
    lobby.Send(PROTOCOL::PROGRAM_VER_REQ, int16_t{4096});
    EXPECT_TRUE(lobby.Next(PROTOCOL::PROGRAM_VER_REQ));
    lobby.Send(PROTOCOL::END_GAME_REQ, profile.serial, profile.name, points);
    lobby.Send(PROTOCOL::MY_RANK_REQ, profile.serial);
    const auto reply = lobby.Next(PROTOCOL::MY_RANK_REQ);
    EXPECT_TRUE(reply);
    if (!reply) return record;
    auto packet = reply->Reader();
    packet.pop_fields(record.ranking, record.points, record.played, record.won);
    return record;
}

// The ids the newest user list `viewer` has received shows for each name, waiting until `names` are all
// listed.
std::map<std::string, int32_t> ListedIds(ScriptedClient& viewer, const std::vector<std::string>& names) {
    std::map<std::string, int32_t> ids;
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < deadline) {
        const auto list = viewer.Next(PROTOCOL::LOBBY_USER_LIST, 200ms);
        if (!list) continue;
        auto reader = list->Reader();
        std::map<std::string, int32_t> shown;
        const int32_t count = reader.pop_int32();
        for (int32_t i = 0; i < count; ++i) {
            std::string name = reader.pop_string();
            reader.pop_byte();
            shown[name] = reader.pop_int32();
        }
        ids = shown;
        bool all = true;
        for (const std::string& name : names)
            all = all && shown.count(name) != 0;
        if (all) return ids;
    }
    return ids;
}

// Steps both players until both see the end, within a bounded time.
bool PlayOut(MatchPlayer& a, MatchPlayer& b, std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!(a.over() && b.over()) && std::chrono::steady_clock::now() < deadline) {
        a.Step();
        b.Step();
    }
    return a.over() && b.over();
}

TEST(ServerMatchFlow, TwoPlayersPlayAWholeMatchAndTheLobbyMovesTheirPoints) {
    ServerProcess server({"--pace", kPace});
    ASSERT_TRUE(server.started()) << server.Log();
    Seat ari, bo;
    Admit(ari, server, "Ari");
    Admit(bo, server, "Bo");

    MatchPlayer first(ari.match, FullRoster(), 7);
    MatchPlayer second(
        bo.match, {{H::ORC_WARRIOR, 1}, {H::ORC_SHAMAN, 3}, {H::DWARF_ARCHER, 8}, {H::CREEP_MELEE, 6}}, 8);
    first.set_shopper(true);
    second.set_shopper(true);
    first.Search(0);
    second.Search(0);
    ASSERT_TRUE(PlayOut(first, second)) << server.Log();

    EXPECT_EQ(first.opponent_name(), "Bo");
    EXPECT_EQ(second.opponent_name(), "Ari");
    EXPECT_NE(first.user_number(), second.user_number());
    EXPECT_TRUE(first.problems().empty()) << first.problems().front();
    EXPECT_TRUE(second.problems().empty()) << second.problems().front();
    // Both devices saw the same lists and the same actions, each board byte from its own side.
    EXPECT_EQ(first.lists(), second.lists());
    ASSERT_EQ(first.moves().size(), second.moves().size());
    ASSERT_GT(first.moves().size(), 5u);
    for (size_t i = 0; i < first.moves().size(); ++i) {
        EXPECT_EQ(first.moves()[i][0], second.moves()[i][0]);
        EXPECT_EQ(first.moves()[i][2], second.moves()[i][2]);
        EXPECT_NE(first.moves()[i][1], second.moves()[i][1]);
    }
    EXPECT_EQ(first.purchases(), second.purchases());
    ASSERT_NE(first.won(), second.won());
    EXPECT_TRUE(server.WaitForLog("match 1 ended:", 5s)) << server.Log();
    EXPECT_FALSE(server.Log().find("desync") != std::string::npos) << server.Log();

    const Profile& winner = first.won() ? ari.profile : bo.profile;
    const Profile& loser = first.won() ? bo.profile : ari.profile;
    const RankRecord won = ReportAtLobby(server, winner, 25);
    const RankRecord lost = ReportAtLobby(server, loser, -10);
    EXPECT_EQ(won.points, 25);
    EXPECT_EQ(won.played, 1);
    EXPECT_EQ(won.won, 1);
    EXPECT_EQ(won.ranking, 1);
    EXPECT_EQ(lost.points, -10);
    EXPECT_EQ(lost.played, 1);
    EXPECT_EQ(lost.won, 0);
    EXPECT_EQ(lost.ranking, 2);
    EXPECT_EQ(server.Stop(), 0) << server.Log();
    EXPECT_NE(server.Log().find("match records stored: 1, lost: 0"), std::string::npos) << server.Log();
}

// The end of a match reaches the devices only once its record and the points it moves are on disk: a
// server killed the moment a player sees the end has stored both.
TEST(ServerMatchFlow, AMatchAndItsPointsSurviveAKillTheMomentAPlayerSeesTheEnd) {
    ServerProcess server({"--pace", kPace});
    ASSERT_TRUE(server.started()) << server.Log();
    Seat ari, bo;
    Admit(ari, server, "Ari");
    Admit(bo, server, "Bo");
    MatchPlayer first(ari.match, FullRoster(), 3);
    MatchPlayer second(bo.match, {{H::ORC_WARRIOR, 1}, {H::DWARF_ARCHER, 8}}, 4);
    first.Search(0);
    second.Search(0);
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!first.over() && !second.over() && std::chrono::steady_clock::now() < deadline) {
        first.Step();
        second.Step();
    }
    ASSERT_TRUE(first.over() || second.over()) << server.Log();
    server.Kill();

    const bool ari_won = first.over() ? first.won() : !second.won();
    const int32_t winner = ari_won ? ari.profile.serial : bo.profile.serial;
    const int32_t loser = ari_won ? bo.profile.serial : ari.profile.serial;
    const std::string db = server.database();
    EXPECT_EQ(QueryDatabaseInt(db, "SELECT COUNT(*) FROM matches WHERE credited = 1"), 1);
    const std::string points = "SELECT points FROM players WHERE serial = ";
    EXPECT_EQ(QueryDatabaseInt(db, (points + std::to_string(winner)).c_str()), 25);
    EXPECT_EQ(QueryDatabaseInt(db, (points + std::to_string(loser)).c_str()), -10);
}

TEST(ServerMatchFlow, AnInvitationPairsTwoPlayersWhileARandomSearchPairsTwoOthers) {
    ServerProcess server({"--pace", kPace});
    ASSERT_TRUE(server.started()) << server.Log();
    Seat ari, bo, cy, di, eve;
    Admit(ari, server, "Ari");
    Admit(bo, server, "Bo");
    Admit(cy, server, "Cy");
    Admit(di, server, "Di");
    Admit(eve, server, "Eve");

    // Ari invites Bo by the id the user list shows: both get the same room code, each with the other's name.
    ari.match.Send(PROTOCOL::FIREND_FIND_REG, ListedIds(ari.match, {"Bo"})["Bo"]);
    const auto to_ari = ari.match.Next(PROTOCOL::FIREND_FIND_REG);
    const auto to_bo = bo.match.Next(PROTOCOL::FIREND_FIND_REG);
    ASSERT_TRUE(to_ari && to_bo) << server.Log();
    auto ari_reader = to_ari->Reader();
    auto bo_reader = to_bo->Reader();
    const int32_t code = ari_reader.pop_int32();
    EXPECT_NE(code, 0);
    EXPECT_EQ(bo_reader.pop_int32(), code);
    EXPECT_EQ(ari_reader.pop_string(), "Bo");
    EXPECT_EQ(bo_reader.pop_string(), "Ari");

    // The code pairs nobody else: Eve tries it and is refused.
    MatchPlayer intruder(eve.match, FullRoster(), 5);
    intruder.Search(code);
    EXPECT_TRUE(server.WaitForLog("the room code belongs to another invitation", 5s)) << server.Log();

    MatchPlayer a(ari.match, FullRoster(), 1), b(bo.match, FullRoster(), 2);
    MatchPlayer c(cy.match, FullRoster(), 3), d(di.match, FullRoster(), 4);
    c.Search(0);
    a.Search(code);
    d.Search(0);
    b.Search(code);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!(a.started() && b.started() && c.started() && d.started()) &&
           std::chrono::steady_clock::now() < deadline) {
        for (MatchPlayer* player : {&a, &b, &c, &d})
            player->Step();
    }
    ASSERT_TRUE(a.started() && b.started() && c.started() && d.started()) << server.Log();
    EXPECT_EQ(a.opponent_name(), "Bo");
    EXPECT_EQ(b.opponent_name(), "Ari");
    EXPECT_EQ(c.opponent_name(), "Di");
    EXPECT_EQ(d.opponent_name(), "Cy");
    // The one who waited longer in the random queue is user number 1.
    EXPECT_EQ(c.user_number(), 1);
    EXPECT_TRUE(server.WaitForLog("a friend match", 1s));
    intruder.Step(50ms);
    EXPECT_FALSE(intruder.started());
    EXPECT_EQ(server.Stop(), 0) << server.Log();
}

// Serials never leave the server except to their owner: the user list shows each player its own serial
// and everyone else under an id of this lobby visit, which can invite them but reports nothing, and the
// real serial cannot invite.
TEST(ServerMatchFlow, TheUserListShowsOnlyPerVisitIdsThatCannotReport) {
    ServerProcess server({"--pace", kPace});
    ASSERT_TRUE(server.started()) << server.Log();
    Seat ari, bo;
    Admit(ari, server, "Ari");
    Admit(bo, server, "Bo");
    auto seen_by_ari = ListedIds(ari.match, {"Ari", "Bo"});
    auto seen_by_bo = ListedIds(bo.match, {"Ari", "Bo"});
    EXPECT_EQ(seen_by_ari["Ari"], ari.profile.serial);
    EXPECT_EQ(seen_by_bo["Bo"], bo.profile.serial);
    const int32_t bo_as_listed = seen_by_ari["Bo"];
    EXPECT_GT(bo_as_listed, 0);
    EXPECT_NE(bo_as_listed, bo.profile.serial);
    EXPECT_NE(seen_by_bo["Ari"], ari.profile.serial);

    // Reporting a result "for" the listed id moves nobody's points.
    ScriptedClient forger;
    ASSERT_TRUE(forger.Connect(server.lobby_port()));
    forger.Send(PROTOCOL::PROGRAM_VER_REQ, int16_t{4096});
    ASSERT_TRUE(forger.Next(PROTOCOL::PROGRAM_VER_REQ));
    forger.Send(PROTOCOL::END_GAME_REQ, bo_as_listed, std::string("pwned"), int32_t{-10});
    EXPECT_TRUE(server.WaitForLog("unknown serial number " + std::to_string(bo_as_listed), 5s))
        << server.Log();
    forger.Send(PROTOCOL::MY_RANK_REQ, bo.profile.serial);
    const auto record = forger.Next(PROTOCOL::MY_RANK_REQ);
    ASSERT_TRUE(record);
    auto reader = record->Reader();
    reader.pop_int32();
    EXPECT_EQ(reader.pop_int32(), 0);  // points
    EXPECT_EQ(reader.pop_int32(), 0);  // played

    // The real serial does not reach Bo for an invitation; the listed id does.
    ari.match.Send(PROTOCOL::FIREND_FIND_REG, bo.profile.serial);
    EXPECT_TRUE(server.WaitForLog("no other player with user id " + std::to_string(bo.profile.serial), 5s))
        << server.Log();
    ari.match.Send(PROTOCOL::FIREND_FIND_REG, bo_as_listed);
    EXPECT_TRUE(bo.match.Next(PROTOCOL::FIREND_FIND_REG)) << server.Log();
    EXPECT_EQ(server.Stop(), 0) << server.Log();
}

TEST(ServerMatchFlow, AnInvitationNotAcceptedByBothInTimeExpires) {
    ServerProcess server({"--pace", "20"});  // 10 s become 0.5 s
    ASSERT_TRUE(server.started()) << server.Log();
    Seat ari, bo;
    Admit(ari, server, "Ari");
    Admit(bo, server, "Bo");
    ari.match.Send(PROTOCOL::FIREND_FIND_REG, ListedIds(ari.match, {"Bo"})["Bo"]);
    const auto invitation = ari.match.Next(PROTOCOL::FIREND_FIND_REG);
    ASSERT_TRUE(invitation);
    const int32_t code = invitation->Reader().pop_int32();
    MatchPlayer a(ari.match, FullRoster(), 1);
    a.Search(code);
    ASSERT_TRUE(server.WaitForLog("an invitation expired", 5s)) << server.Log();
    MatchPlayer b(bo.match, FullRoster(), 2);
    b.Search(code);
    EXPECT_TRUE(server.WaitForLog("no open invitation with that room code", 5s)) << server.Log();
    // Ari is free again: a random search works.
    MatchPlayer again(ari.match, FullRoster(), 3);
    MatchPlayer other(bo.match, FullRoster(), 4);
    again.Search(0);
    other.Search(0);
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!(again.started() && other.started()) && std::chrono::steady_clock::now() < deadline) {
        again.Step();
        other.Step();
    }
    EXPECT_TRUE(again.started() && other.started()) << server.Log();
}

std::vector<std::pair<std::string, std::string>> ChatLines(ScriptedClient& client,
                                                           std::chrono::milliseconds wait) {
    std::vector<std::pair<std::string, std::string>> lines;
    while (auto line = client.Next(PROTOCOL::LOBBY_USER_CHAT, wait)) {
        auto reader = line->Reader();
        std::string name = reader.pop_string();
        lines.emplace_back(name, reader.pop_string());
        wait = 100ms;
    }
    return lines;
}

TEST(ServerMatchFlow, ChatIsRelayedToTheLobbyFilteredAndPaced) {
    ServerProcess server({"--pace", "3"});  // one line per second
    ASSERT_TRUE(server.started()) << server.Log();
    Seat ari, bo;
    Admit(ari, server, "Ari");
    Admit(bo, server, "Bo");
    // Both see both in the user list.
    std::optional<Message> list;
    while (auto next = ari.match.Next(PROTOCOL::LOBBY_USER_LIST, 500ms))
        list = next;
    ASSERT_TRUE(list);
    auto reader = list->Reader();
    EXPECT_EQ(reader.pop_int32(), 2);

    ari.match.Send(PROTOCOL::LOBBY_USER_CHAT, std::string("hi, call 010"));
    ari.match.Send(PROTOCOL::LOBBY_USER_CHAT, std::string("too soon"));
    bo.match.Send(PROTOCOL::LOBBY_USER_CHAT, std::string(201, 'x'));
    const auto seen_by_bo = ChatLines(bo.match, 2s);
    ASSERT_EQ(seen_by_bo.size(), 1u) << server.Log();
    EXPECT_EQ(seen_by_bo[0], (std::pair<std::string, std::string>{"Ari", "hi, call *"}));
    EXPECT_EQ(ChatLines(ari.match, 1s), seen_by_bo);  // the sender sees its own line too
    EXPECT_EQ(server.CountInLog("(paced)"), 1);
    EXPECT_EQ(server.CountInLog("a line of 201 bytes"), 1);
    // The log says why a line was dropped, never what it said.
    EXPECT_EQ(server.Log().find("too soon"), std::string::npos);

    // After the pace has passed a line goes out again.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    std::vector<std::pair<std::string, std::string>> later;
    while (later.empty() && std::chrono::steady_clock::now() < deadline) {
        ari.match.Send(PROTOCOL::LOBBY_USER_CHAT, std::string("later"));
        later = ChatLines(bo.match, 300ms);
    }
    ASSERT_FALSE(later.empty());
    EXPECT_EQ(later.back().second, "later");
}

}  // namespace
}  // namespace testing_support
