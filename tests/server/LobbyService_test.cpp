// The lobby server's rules, message by message, against a real (in-memory or file) database.
#include "server/lobby/LobbyService.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <deque>
#include <set>

#include "protocol/ProtocolExtensions.h"
#include "server/lobby/RankListRule.h"
#include "server/storage/SqliteStorage.h"
#include "support/Packets.h"
#include "support/TempDir.h"

namespace server {
namespace {

using server_test::Incoming;
using server_test::ReadBack;

// Builds lobby messages as a game would send them, passes them straight to LobbyService::Handle
// without a network, and checks both the packets in the reply and what the database then holds.
// The fixture shares one storage, one scripted source of serials, one hand-moved clock and one
// connection state, so messages sent through Send act as one connection and need PassVersionCheck
// first. Tests that need several connections make their own LobbyConnectionState. Reports are
// paced by the clock, so tests move now_ms_ before a report that should be stored. The Read
// helpers unpack a reply in wire order for the assertions.
class LobbyServiceTest : public ::testing::Test {
  protected:
    // The storage has to be open before the service is built on it. Both callbacks capture this
    // and look at the members when they are called, so a test can change draws_ or now_ms_ at any
    // later point and the service follows.
    LobbyServiceTest() {
        std::string error;
        storage_ = SqliteStorage::Open(":memory:", error);
        log_.AddSink(sink_);
        service_ = std::make_unique<LobbyService>(
            *storage_, log_,
            [this] {
                // Scripted draws are used up first, in order; after that the plain counter goes on
                // from next_serial_. An empty draws_ therefore never leaves the service without a
                // serial.
                if (draws_.empty()) return next_serial_++;
                const int32_t serial = draws_.front();
                draws_.pop_front();
                return serial;
            },
            LobbyRules{}, [this] { return now_ms_; });
        state_.address = asio::ip::make_address("192.0.2.1");
    }

    // The same state_ goes in with each call, so a passed version check or an issued serial
    // carries over to the next message of the test.
    LobbyReply Send(PROTOCOL protocol, Incoming& message) {
        return service_->Handle(state_, ToProtocolId(protocol), message.Received());
    }

    // The ASSERT only leaves this helper, not the test that called it. If the check failed, the
    // later messages of the test would fail as well, refused as coming too early.
    void PassVersionCheck() {
        Incoming version(PROTOCOL::PROGRAM_VER_REQ);
        version.Add(int16_t{4096});
        ASSERT_TRUE(Send(PROTOCOL::PROGRAM_VER_REQ, version).refused.empty());
    }

    // Takes the serial from the same counter as the service's draws, so the two do not collide.
    // Points other than 0 go directly into storage as one finished match, past the service's
    // checks of amount and pacing: -10 gives one match played and none won, while 0 leaves a
    // player who has played nothing.
    int32_t NewPlayer(const std::string& name, int32_t points) {
        const int32_t serial = next_serial_++;
        EXPECT_EQ(storage_->AddPlayer(serial), StorageStatus::Ok);
        if (points != 0) {
            EXPECT_EQ(storage_->RecordEndGame(serial, name, points, points > 0), StorageStatus::Ok);
        }
        return serial;
    }

    // The log and the storage are declared before service_, which is built on both. Members are
    // destroyed in reverse order, so the service goes first.
    base::Log log_;
    std::shared_ptr<base::CaptureSink> sink_ = std::make_shared<base::CaptureSink>();
    std::unique_ptr<SqliteStorage> storage_;
    std::unique_ptr<LobbyService> service_;
    LobbyConnectionState state_;
    std::deque<int32_t> draws_;
    int32_t next_serial_ = 1000;
    // The lobby's wall clock: a day after the players of a test registered, so a first result is in time.
    int64_t now_ms_ = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch() + std::chrono::hours(24))
                          .count();
};

struct EndGameAnswer {
    protocol_ext::EndGameOutcome outcome{};
    int32_t points = 0;
};

// Every END_GAME_REQ gets exactly one answer, the result message.
EndGameAnswer ReadEndGameAnswer(const LobbyReply& reply) {
    EndGameAnswer answer;
    EXPECT_EQ(reply.packets.size(), 1u) << reply.refused;
    // EXPECT_EQ carries on after a failure, so this return is what keeps the code below from
    // indexing an empty packets. The caller then gets an outcome and points of zero.
    if (reply.packets.size() != 1) return answer;
    auto packet = ReadBack(*reply.packets[0]);
    EXPECT_EQ(packet.pop_protocol_id(), protocol_ext::kEndGameResult);
    int16_t version = 0;
    uint8_t outcome = 0;
    // The variables' types decide how much is read: two bytes of layout version, one of outcome,
    // four of points. The outcome is read as a plain byte and turned into the enum only
    // afterwards.
    EXPECT_TRUE(packet.pop_fields(version, outcome, answer.points));
    EXPECT_EQ(version, protocol_ext::kEndGameResultVersion);
    answer.outcome = static_cast<protocol_ext::EndGameOutcome>(outcome);
    return answer;
}

// The answer comes first (a refusal is followed by the server's version note).
uint8_t ReplyByte(const LobbyReply& reply) {
    EXPECT_FALSE(reply.packets.empty());
    // With no packets, at(0) throws and the test fails there instead of reading past the end.
    auto packet = ReadBack(*reply.packets.at(0));
    EXPECT_EQ(packet.pop_protocol_id(), ToProtocolId(PROTOCOL::PROGRAM_VER_REQ));
    return packet.pop_byte();
}

TEST_F(LobbyServiceTest, VersionCheckAnswersOneOnlyForTheGamesVersion) {
    for (const auto& [version, expected] :
         {std::pair<int16_t, uint8_t>{4096, 1}, {4095, 0}, {0, 0}, {-1, 0}}) {
        // A connection gets a single version check, so each version needs a state of its own. With
        // state_ the second case would be refused for being a repeat, whatever its number.
        LobbyConnectionState fresh;
        Incoming message(PROTOCOL::PROGRAM_VER_REQ);
        message.Add(version);
        const LobbyReply reply =
            service_->Handle(fresh, ToProtocolId(PROTOCOL::PROGRAM_VER_REQ), message.Received());
        EXPECT_EQ(ReplyByte(reply), expected) << version;
    }
}

// A refused game learns which version the server speaks, in the note after the answer.
TEST_F(LobbyServiceTest, ARefusedVersionCheckIsFollowedByTheServersVersion) {
    for (const int16_t version : {int16_t{4096}, int16_t{4095}}) {
        LobbyConnectionState fresh;
        Incoming message(PROTOCOL::PROGRAM_VER_REQ);
        message.Add(version);
        const LobbyReply reply =
            service_->Handle(fresh, ToProtocolId(PROTOCOL::PROGRAM_VER_REQ), message.Received());
        if (version == 4096) {
            EXPECT_EQ(reply.packets.size(), 1u) << "an accepted game gets the answer alone";
            continue;
        }
        // Stops the test if the note is not there, since packets[1] is read next.
        ASSERT_EQ(reply.packets.size(), 2u);
        auto note = ReadBack(*reply.packets[1]);
        EXPECT_EQ(note.pop_protocol_id(), protocol_ext::kServerVersion);
        int16_t layout = 0;
        int16_t server_version = 0;
        EXPECT_TRUE(note.pop_fields(layout, server_version));
        // The note starts with the number of its own layout, and the server's version comes after
        // it. Both are int16, so only their order tells them apart.
        EXPECT_EQ(layout, 1);
        EXPECT_EQ(server_version, 4096);
    }
}

TEST_F(LobbyServiceTest, NothingIsServedBeforeOrAfterAFailedVersionCheck) {
    Incoming early(PROTOCOL::FIRST_SN_REQ);
    const LobbyReply before = Send(PROTOCOL::FIRST_SN_REQ, early);
    EXPECT_TRUE(before.packets.empty());
    EXPECT_NE(before.refused.find("before the version check"), std::string::npos);

    // A wrong version still gets its answer, the byte 0, but it uses up the connection's one
    // check. From here on state_ is served nothing.
    Incoming wrong(PROTOCOL::PROGRAM_VER_REQ);
    wrong.Add(int16_t{4000});
    EXPECT_EQ(ReplyByte(Send(PROTOCOL::PROGRAM_VER_REQ, wrong)), 0);
    Incoming after(PROTOCOL::FIRST_SN_REQ);
    EXPECT_FALSE(Send(PROTOCOL::FIRST_SN_REQ, after).refused.empty());
    // Even the right version cannot mend a failed check on the same connection; the refusal names
    // the second attempt as its reason.
    Incoming again(PROTOCOL::PROGRAM_VER_REQ);
    again.Add(int16_t{4096});
    EXPECT_NE(Send(PROTOCOL::PROGRAM_VER_REQ, again).refused.find("second version check"), std::string::npos);
}

TEST_F(LobbyServiceTest, MalformedAndForeignMessagesAreRefusedWhole) {
    // Without this each case would be refused for coming before the version check, and the reasons
    // below would not be reached.
    PassVersionCheck();
    struct Case {
        PROTOCOL protocol;
        std::vector<int32_t> ints;  // pushed as int32
        const char* reason;
    };
    const Case cases[] = {
        {PROTOCOL::MY_RANK_REQ, {}, "malformed"},              // serial missing
        {PROTOCOL::MY_RANK_REQ, {1, 2}, "malformed"},          // extra bytes
        {PROTOCOL::RANK_LIST_REQ, {1}, "malformed"},           // pending points missing
        {PROTOCOL::FIRST_SN_REQ, {7}, "malformed"},            // carries no fields
        {PROTOCOL::FINGER_MOVE_REQ, {}, "does not serve"},     // a match server message
        {static_cast<PROTOCOL>(31000), {}, "does not serve"},  // no such id
    };
    for (const Case& c : cases) {
        // Each value adds four bytes to the body. A MY_RANK_REQ with {1, 2} thus carries one int32
        // too many and is refused, rather than served from its first field.
        Incoming message(c.protocol);
        for (int32_t value : c.ints)
            message.Add(value);
        const LobbyReply reply = Send(c.protocol, message);
        // These refusals send nothing back; the reason is only in refused. END_GAME_REQ differs,
        // as it gets a result packet even when the report is refused.
        EXPECT_TRUE(reply.packets.empty());
        EXPECT_NE(reply.refused.find(c.reason), std::string::npos) << reply.refused;
    }
}

TEST_F(LobbyServiceTest, FirstSerialIsPositiveStoredAndDrawnAgainWhenTaken) {
    PassVersionCheck();
    // Occupies 77 so that the third scripted draw below meets a serial already in use.
    ASSERT_EQ(storage_->AddPlayer(77), StorageStatus::Ok);
    draws_ = {0, -5, 77, 4321};  // not positive, not positive, taken, free
    Incoming request(PROTOCOL::FIRST_SN_REQ);
    const LobbyReply reply = Send(PROTOCOL::FIRST_SN_REQ, request);
    ASSERT_EQ(reply.packets.size(), 1u) << reply.refused;
    auto packet = ReadBack(*reply.packets[0]);
    EXPECT_EQ(packet.pop_protocol_id(), ToProtocolId(PROTOCOL::FIRST_SN_REQ));
    // The first three draws are passed over and the fourth is issued. The game sees nothing of the
    // retries, only one packet with 4321.
    EXPECT_EQ(packet.pop_int32(), 4321);
    PlayerRecord player;
    // The player already exists in storage when the reply is handed back, so the game can use the
    // serial at once.
    EXPECT_EQ(storage_->FindPlayer(4321, player), StorageStatus::Ok);

    // The script is used up, but the draw callback would now fall back on next_serial_. The
    // refusal therefore comes from the connection having its serial, not from a lack of free ones.
    Incoming second(PROTOCOL::FIRST_SN_REQ);
    EXPECT_NE(Send(PROTOCOL::FIRST_SN_REQ, second).refused.find("already issued"), std::string::npos);
}

TEST_F(LobbyServiceTest, TheSecureGeneratorGivesPositiveDistinctSerials) {
    LobbyRules roomy;
    // All 50 registrations below come from states with the same default address, so the limit per
    // address is raised above 50 to keep it out of the way.
    roomy.registrations = 100;
    // The empty function in place of a draw callback makes the service use its own generator
    // instead of the fixture's script.
    LobbyService real(*storage_, log_, {}, roomy);
    std::set<int32_t> seen;
    for (int i = 0; i < 50; ++i) {
        LobbyConnectionState state;
        Incoming version(PROTOCOL::PROGRAM_VER_REQ);
        version.Add(int16_t{4096});
        real.Handle(state, ToProtocolId(PROTOCOL::PROGRAM_VER_REQ), version.Received());
        Incoming request(PROTOCOL::FIRST_SN_REQ);
        const LobbyReply reply = real.Handle(state, ToProtocolId(PROTOCOL::FIRST_SN_REQ), request.Received());
        ASSERT_EQ(reply.packets.size(), 1u);
        auto packet = ReadBack(*reply.packets[0]);
        packet.pop_protocol_id();
        const int32_t serial = packet.pop_int32();
        EXPECT_GT(serial, 0);
        // insert gives false in second when the serial was seen before, so a duplicate fails here.
        EXPECT_TRUE(seen.insert(serial).second);
    }
    // Not handed out in sequence.
    EXPECT_GT(*seen.rbegin() - *seen.begin(), 1000);
}

TEST_F(LobbyServiceTest, AFailedRegistrationIsAnsweredWithNoSerial) {
    // A file database, made to fail from outside the way a full disk would.
    server_test::TempDir dir;
    sqlite3* db = nullptr;
    std::string error;
    auto file_storage = SqliteStorage::Open(dir.File("f.db"), error);
    ASSERT_NE(file_storage, nullptr);
    // A second, plain connection to the same file. A trigger is part of the database itself, so it
    // stays in force after this connection is closed and also stops the inserts made through
    // file_storage.
    ASSERT_EQ(sqlite3_open(dir.File("f.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "CREATE TRIGGER t BEFORE INSERT ON players BEGIN SELECT RAISE(ABORT, 'no'); END;",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    LobbyService failing(*file_storage, log_);
    LobbyConnectionState state;
    Incoming version(PROTOCOL::PROGRAM_VER_REQ);
    version.Add(int16_t{4096});
    failing.Handle(state, ToProtocolId(PROTOCOL::PROGRAM_VER_REQ), version.Received());
    Incoming request(PROTOCOL::FIRST_SN_REQ);
    const LobbyReply reply = failing.Handle(state, ToProtocolId(PROTOCOL::FIRST_SN_REQ), request.Received());
    // Answered with no serial, so the game does not wait for ever and asks again.
    ASSERT_EQ(reply.packets.size(), 1u);
    auto answer = ReadBack(*reply.packets[0]);
    EXPECT_EQ(answer.pop_protocol_id(), ToProtocolId(PROTOCOL::FIRST_SN_REQ));
    // Serial 0 can stand for "none" because the service issues only positive serials.
    EXPECT_EQ(answer.pop_int32(), 0);
    // This reply carries both a packet for the game and a reason in refused. A non-empty refused
    // does not mean that nothing is sent.
    EXPECT_NE(reply.refused.find("storage failed"), std::string::npos);
    EXPECT_TRUE(sink_->Contains("storage failed while registering a new player"));
    // The flag has to stay false after a failure; otherwise the next request on this connection
    // would be turned down as already issued.
    EXPECT_FALSE(state.serial_issued);
}

struct RankReply {
    int32_t ranking, points, played, won;
    uint8_t tier;
};

// Reads four int32 values and then the tier byte, in the order of the arguments to pop_fields. A
// new field in the message has to be added at the same place here.
RankReply ReadRank(const LobbyReply& reply) {
    EXPECT_EQ(reply.packets.size(), 1u) << reply.refused;
    auto packet = ReadBack(*reply.packets.at(0));
    EXPECT_EQ(packet.pop_protocol_id(), ToProtocolId(PROTOCOL::MY_RANK_REQ));
    RankReply r{};
    EXPECT_TRUE(packet.pop_fields(r.ranking, r.points, r.played, r.won, r.tier));
    return r;
}

TEST_F(LobbyServiceTest, MyRankGivesPositionRecordAndTier) {
    PassVersionCheck();
    std::vector<int32_t> serials;
    // Points 700, 600, ... 100: world ranks 1 to 7.
    for (int i = 0; i < 7; ++i) {
        const int32_t serial = NewPlayer("p" + std::to_string(i), 0);
        // Wins go directly into storage, where no waiting time applies. Player 0 gets 28 wins of
        // 25 points, which is 700; player 6 gets 4 wins, which is 100.
        for (int win = 0; win < (7 - i) * 4; ++win)
            storage_->RecordEndGame(serial, "p", 25, true);
        serials.push_back(serial);
    }
    struct Case {
        size_t index;
        int32_t ranking;
        int32_t points;
        uint8_t tier;
    };
    // The cases lie on both sides of a jump in tier: rank 5 with 300 points has tier 10, while
    // rank 6 with 200 points has tier 2.
    for (const Case& c : {Case{0, 1, 700, 11}, Case{4, 5, 300, 10}, Case{5, 6, 200, 2}, Case{6, 7, 100, 1}}) {
        Incoming request(PROTOCOL::MY_RANK_REQ);
        request.Add(serials[c.index]);
        const RankReply r = ReadRank(Send(PROTOCOL::MY_RANK_REQ, request));
        EXPECT_EQ(r.ranking, c.ranking);
        EXPECT_EQ(r.points, c.points);
        // Follows the loop that made the players: index 4 has (7 - 4) * 4 = 12 matches, and 12
        // wins of 25 points are the 300 expected above.
        EXPECT_EQ(r.played, (7 - static_cast<int>(c.index)) * 4);
        EXPECT_EQ(r.won, r.played);
        EXPECT_EQ(r.tier, c.tier);
    }
    // A serial that belongs to nobody is answered and not refused: ranking -1 and zeros elsewhere.
    // The same holds for 0 and negative numbers, which are never issued.
    for (int32_t unknown : {0, -3, 99999}) {
        Incoming request(PROTOCOL::MY_RANK_REQ);
        request.Add(unknown);
        const RankReply r = ReadRank(Send(PROTOCOL::MY_RANK_REQ, request));
        EXPECT_EQ(r.ranking, -1);
        EXPECT_EQ(r.points, 0);
        EXPECT_EQ(r.played, 0);
        EXPECT_EQ(r.won, 0);
        EXPECT_EQ(r.tier, 0);
    }
}

TEST_F(LobbyServiceTest, EndGameTakesOnlyAWinOrALossOfAKnownPlayerAndAlwaysAnswers) {
    using protocol_ext::EndGameOutcome;
    PassVersionCheck();
    const int32_t serial = NewPlayer("", 0);
    struct Case {
        int32_t serial;
        int32_t points;
        EndGameOutcome outcome;
    };
    // Only 25 and -10 are accepted as points. 30, 0 and -25 fail on the amount, while serial + 1
    // and 0 carry a valid amount but name no player.
    const Case cases[] = {{serial, 25, EndGameOutcome::Stored},   {serial, -10, EndGameOutcome::Stored},
                          {serial, 30, EndGameOutcome::Refused},  {serial, 0, EndGameOutcome::Refused},
                          {serial, -25, EndGameOutcome::Refused}, {serial + 1, 25, EndGameOutcome::Refused},
                          {0, 25, EndGameOutcome::Refused}};
    for (const Case& c : cases) {
        // Each report gets the full wait of a win, so pacing cannot be what refuses it; the amount
        // or the serial must be.
        now_ms_ += LobbyRules::kMinWinMs;
        Incoming report(PROTOCOL::END_GAME_REQ);
        report.Add(c.serial).Add(std::string("Ari")).Add(c.points);
        const LobbyReply reply = Send(PROTOCOL::END_GAME_REQ, report);
        const EndGameAnswer answer = ReadEndGameAnswer(reply);
        EXPECT_EQ(answer.outcome, c.outcome) << c.serial << " " << c.points << ": " << reply.refused;
        // The points come back unchanged even in a refusal, so the answer shows which amount it is
        // about.
        EXPECT_EQ(answer.points, c.points);
        // The reason is empty exactly when the report was stored.
        EXPECT_EQ(reply.refused.empty(), c.outcome == EndGameOutcome::Stored) << reply.refused;
    }
    PlayerRecord player;
    ASSERT_EQ(storage_->FindPlayer(serial, player), StorageStatus::Ok);
    // Only the first two reports count: 25 - 10 = 15 points from two matches, one of them won. The
    // name was blank until the reports brought it.
    EXPECT_EQ(player.points, 15);
    EXPECT_EQ(player.played, 2);
    EXPECT_EQ(player.won, 1);
    EXPECT_EQ(player.name, "Ari");
}

// A player's own reports can be no more than the matches it could have played since registering or since
// its last result: a win needs a whole match, a defeat at least a match left at once.
TEST_F(LobbyServiceTest, SelfReportsBeyondWhatPlayAllowsAreRefused) {
    using protocol_ext::EndGameOutcome;
    PassVersionCheck();
    // Sets the clock back from a day ahead to the present, so that the player made next has only
    // just registered. With the fixture's usual clock the first report would be in time and the
    // first case would fail.
    now_ms_ = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
    const int32_t serial = NewPlayer("Ari", 0);
    struct Case {
        int64_t wait_ms;
        int32_t points;
        EndGameOutcome outcome;
    };
    const Case cases[] = {
        {0, 25, EndGameOutcome::Refused},                              // right after registering
        {LobbyRules::kMinLossMs + 1000, -10, EndGameOutcome::Stored},  // a match left at once
        {LobbyRules::kMinLossMs - 1000, -10, EndGameOutcome::Refused},
        // 59 s after the stored defeat: the refusal in between did not reset the clock.
        {LobbyRules::kMinWinMs - LobbyRules::kMinLossMs, 25, EndGameOutcome::Refused},
        {2000, 25, EndGameOutcome::Stored},
        {1000, 25, EndGameOutcome::Refused},
    };
    for (const Case& c : cases) {
        // The waits add up from case to case, including the refused ones. The fourth report comes
        // (kMinLossMs - 1000) + (kMinWinMs - kMinLossMs) = kMinWinMs - 1000 after the stored
        // defeat, one second short of a win. The 2000 of the fifth bring it one second past the
        // bound, and the last report has only 1000 since that win.
        now_ms_ += c.wait_ms;
        Incoming report(PROTOCOL::END_GAME_REQ);
        report.Add(serial).Add(std::string("Ari")).Add(c.points);
        EXPECT_EQ(ReadEndGameAnswer(Send(PROTOCOL::END_GAME_REQ, report)).outcome, c.outcome)
            << c.wait_ms << " " << c.points;
    }
    PlayerRecord player;
    ASSERT_EQ(storage_->FindPlayer(serial, player), StorageStatus::Ok);
    // The stored defeat and the one stored win: -10 + 25 = 15 from two matches. The four refusals
    // left no trace.
    EXPECT_EQ(player.points, 15);
    EXPECT_EQ(player.played, 2);

    // A player imported with its history (a migration) has no registration here to wait from.
    ImportedPlayer imported;
    imported.record.serial = 4444;
    imported.record.name = "Old";
    ASSERT_EQ(storage_->ImportPlayers({imported}), StorageStatus::Ok);
    Incoming report(PROTOCOL::END_GAME_REQ);
    report.Add(int32_t{4444}).Add(std::string("Old")).Add(int32_t{25});
    EXPECT_EQ(ReadEndGameAnswer(Send(PROTOCOL::END_GAME_REQ, report)).outcome, EndGameOutcome::Stored);
}

// The referee credited an online match; both games still report it on their next visit, as they always
// do. Each report is answered and absorbed: the points move once.
TEST_F(LobbyServiceTest, TheReportsOfARefereedMatchAreAbsorbed) {
    using protocol_ext::EndGameOutcome;
    PassVersionCheck();
    const int32_t ari = NewPlayer("Ari", 0);
    const int32_t bo = NewPlayer("Bo", 0);
    MatchRecord match;
    match.serial[0] = ari;
    match.serial[1] = bo;
    // The winner is an index into serial, not a serial itself: 0 means ari.
    match.winner = 0;
    // The match ended 20 seconds before the present clock: it began 120 seconds ago and lasted
    // 100.
    match.started_at_unix_ms = now_ms_ - 120'000;
    match.duration_ms = 100'000;
    ASSERT_EQ(storage_->RecordMatches({match}), StorageStatus::Ok);
    struct Case {
        int32_t serial;
        int32_t points;
        EndGameOutcome outcome;
    };
    // The second reports come a whole match later: they are new solo results.
    for (const Case& c :
         {Case{ari, 25, EndGameOutcome::AlreadyCounted}, Case{bo, -10, EndGameOutcome::AlreadyCounted},
          Case{ari, 25, EndGameOutcome::Stored}, Case{bo, -10, EndGameOutcome::Stored}}) {
        Incoming report(PROTOCOL::END_GAME_REQ);
        report.Add(c.serial).Add(std::string("x")).Add(c.points);
        EXPECT_EQ(ReadEndGameAnswer(Send(PROTOCOL::END_GAME_REQ, report)).outcome, c.outcome) << c.serial;
        // The clock moves only after bo's report, so both reports of a pair arrive at the same
        // moment. The first pair needs no wait because the match already counted it; the second
        // pair passes as new results because a whole win's time has gone by.
        if (c.serial == bo) now_ms_ += LobbyRules::kMinWinMs;
    }
    PlayerRecord player;
    ASSERT_EQ(storage_->FindPlayer(ari, player), StorageStatus::Ok);
    // 25 from the referee's record and 25 from the second report. Had the first report counted
    // too, this would be 75.
    EXPECT_EQ(player.points, 50);
    EXPECT_EQ(player.played, 2);
    EXPECT_EQ(player.won, 2);
    ASSERT_EQ(storage_->FindPlayer(bo, player), StorageStatus::Ok);
    EXPECT_EQ(player.points, -20);
    EXPECT_EQ(player.played, 2);
}

// A game whose answer was lost (it quit, the connection dropped) sends the same report again on its next
// visit, with the same result id: it is answered "counted already" and counts once. Another id is a new
// result.
TEST_F(LobbyServiceTest, AReportSentAgainWithItsIdCountsOnce) {
    using protocol_ext::EndGameOutcome;
    PassVersionCheck();
    const int32_t serial = NewPlayer("Ari", 0);
    struct Case {
        int32_t id;
        EndGameOutcome outcome;
    };
    for (const Case& c : {Case{77, EndGameOutcome::Stored}, Case{77, EndGameOutcome::AlreadyCounted},
                          Case{78, EndGameOutcome::Stored}, Case{0, EndGameOutcome::Stored}}) {
        // The wait is granted before each report, the repeated one included, so it is the id and
        // not the pacing that decides the outcome.
        now_ms_ += LobbyRules::kMinWinMs;
        Incoming named(protocol_ext::kEndGameId);
        named.Add(protocol_ext::kEndGameIdVersion).Add(c.id);
        // The id travels in a message of its own, sent before the report on the same connection,
        // and gets no answer. The cast is there because the id message is an extension, while Send
        // takes a PROTOCOL.
        EXPECT_TRUE(Send(static_cast<PROTOCOL>(protocol_ext::kEndGameId), named).packets.empty());
        Incoming report(PROTOCOL::END_GAME_REQ);
        report.Add(serial).Add(std::string("Ari")).Add(int32_t{25});
        EXPECT_EQ(ReadEndGameAnswer(Send(PROTOCOL::END_GAME_REQ, report)).outcome, c.outcome) << c.id;
    }
    PlayerRecord player;
    ASSERT_EQ(storage_->FindPlayer(serial, player), StorageStatus::Ok);
    // Four reports were sent and the repeat of 77 is the one that did not count.
    EXPECT_EQ(player.played, 3);
}

// One address can neither register players without end nor guess serial numbers: reports for players
// that do not exist use up its budget, after which it may report nothing for a while (answered "not
// stored yet", so a real player behind the same address keeps its points for a later visit).
TEST_F(LobbyServiceTest, RegistrationsAndGuessedSerialsAreBoundedPerAddress) {
    using protocol_ext::EndGameOutcome;
    // service_ was built with default rules too, so these limits are the ones in force and the
    // loops below follow them if they change.
    const LobbyRules limits;
    // Opens a new connection for each registration, since one connection gets only one serial.
    // Only the address links the calls. It returns the serial, or 0 when the service gave none.
    auto register_from = [&](const std::string& address) {
        LobbyConnectionState state;
        state.address = asio::ip::make_address(address);
        Incoming version(PROTOCOL::PROGRAM_VER_REQ);
        version.Add(int16_t{4096});
        service_->Handle(state, ToProtocolId(PROTOCOL::PROGRAM_VER_REQ), version.Received());
        Incoming request(PROTOCOL::FIRST_SN_REQ);
        const LobbyReply reply =
            service_->Handle(state, ToProtocolId(PROTOCOL::FIRST_SN_REQ), request.Received());
        EXPECT_EQ(reply.packets.size(), 1u);
        auto packet = ReadBack(*reply.packets.at(0));
        packet.pop_protocol_id();
        return packet.pop_int32();
    };
    for (int i = 0; i < limits.registrations; ++i)
        EXPECT_GT(register_from("198.51.100.7"), 0) << i;
    // One more than the budget is still answered, but with serial 0. The next line shows that
    // another address has a budget of its own.
    EXPECT_EQ(register_from("198.51.100.7"), 0);
    EXPECT_GT(register_from("198.51.100.8"), 0);

    PassVersionCheck();
    const int32_t own = NewPlayer("Ari", 0);
    for (int i = 0; i < limits.unknown_reports; ++i) {
        Incoming guess(PROTOCOL::END_GAME_REQ);
        // The amount is a valid defeat and the serials lie far above those the fixture hands out,
        // so each report fails only because its player does not exist.
        guess.Add(int32_t{5'000'000 + i}).Add(std::string("x")).Add(int32_t{-10});
        EXPECT_EQ(ReadEndGameAnswer(Send(PROTOCOL::END_GAME_REQ, guess)).outcome, EndGameOutcome::Refused);
    }
    Incoming mine(PROTOCOL::END_GAME_REQ);
    mine.Add(own).Add(std::string("Ari")).Add(int32_t{25});
    // The player exists, the amount is valid and the clock is a day past the registration, so only
    // the used-up budget holds this back. NotStoredYet differs from Refused in that the game keeps
    // the result and may report it again.
    EXPECT_EQ(ReadEndGameAnswer(Send(PROTOCOL::END_GAME_REQ, mine)).outcome, EndGameOutcome::NotStoredYet);
    PlayerRecord player;
    ASSERT_EQ(storage_->FindPlayer(own, player), StorageStatus::Ok);
    EXPECT_EQ(player.played, 0);
}

TEST_F(LobbyServiceTest, PlayersWhoNeverFinishedAMatchAreNotRanked) {
    PassVersionCheck();
    const int32_t fresh = NewPlayer("new", 0);
    const int32_t loser = NewPlayer("loser", -10);
    Incoming request(PROTOCOL::MY_RANK_REQ);
    request.Add(fresh);
    const RankReply r = ReadRank(Send(PROTOCOL::MY_RANK_REQ, request));
    EXPECT_EQ(r.ranking, -1);
    EXPECT_EQ(r.tier, 0);
    Incoming other(PROTOCOL::MY_RANK_REQ);
    other.Add(loser);
    // One finished match is enough to be ranked, even with -10 points. The loser is first because
    // the other player has no match and is left out of the count.
    EXPECT_EQ(ReadRank(Send(PROTOCOL::MY_RANK_REQ, other)).ranking, 1);
}

TEST_F(LobbyServiceTest, EndGameNameIsFilteredAndCutToWholeCharacters) {
    PassVersionCheck();
    const int32_t serial = NewPlayer("", 0);
    struct Case {
        std::string sent;
        std::string kept;
    };
    const std::string hangul11 = "가나다라마바사아자차카";  // 33 bytes
    // The limit is 32 bytes, not characters. Forty one-byte letters are cut to exactly 32, but
    // Hangul takes three bytes a syllable, so ten make 30 and an eleventh would end at 33.
    // Filtered and empty names are replaced rather than refused.
    const Case cases[] = {
        {"p2p010", "**"},
        {hangul11, "가나다라마바사아자차"},  // 30 bytes: the 11th syllable would pass 32
        {std::string(40, 'a'), std::string(32, 'a')},
        {"", "??"},
    };
    for (const Case& c : cases) {
        now_ms_ += LobbyRules::kMinWinMs;
        Incoming report(PROTOCOL::END_GAME_REQ);
        report.Add(serial).Add(c.sent).Add(int32_t{25});
        ASSERT_TRUE(Send(PROTOCOL::END_GAME_REQ, report).refused.empty());
        // Each stored report replaces the player's name, so every case reads back its own and not
        // that of the case before.
        PlayerRecord player;
        storage_->FindPlayer(serial, player);
        EXPECT_EQ(player.name, c.kept);
    }
}

// k is the player's position counted from 0, so the game shows k + 1. With flag 0 the message ends
// after the flag, and k, own and neighbours keep their defaults.
struct RankList {
    std::vector<std::pair<std::string, int32_t>> top;
    uint8_t flag = 0;
    int32_t k = 0;
    std::pair<std::string, int32_t> own;
    std::vector<std::pair<std::string, int32_t>> neighbours;
};

RankList ReadRankList(const LobbyReply& reply) {
    RankList list;
    EXPECT_EQ(reply.packets.size(), 1u) << reply.refused;
    auto packet = ReadBack(*reply.packets.at(0));
    EXPECT_EQ(packet.pop_protocol_id(), ToProtocolId(PROTOCOL::RANK_LIST_REQ));
    const int32_t n = packet.pop_int32();
    for (int32_t i = 0; i < n; ++i) {
        // The name is taken out in a statement of its own because C++ does not fix the order in
        // which arguments are evaluated. With both reads inside emplace_back, the points could be
        // read before the name.
        std::string name = packet.pop_string();
        list.top.emplace_back(name, packet.pop_int32());
    }
    list.flag = packet.pop_byte();
    if (list.flag == 1) {
        list.k = packet.pop_int32();
        list.own.first = packet.pop_string();
        list.own.second = packet.pop_int32();
        const int32_t m = packet.pop_int32();
        for (int32_t j = 0; j < m; ++j) {
            std::string name = packet.pop_string();
            list.neighbours.emplace_back(name, packet.pop_int32());
        }
    }
    // One check after the last read covers the whole message, including the counts that drove the
    // loops.
    EXPECT_TRUE(packet.ok());
    return list;
}

TEST(RankListRule, NeighboursAreTheEntriesTheGameNumbersCorrectly) {
    struct Case {
        int64_t k;
        int64_t players;
        std::vector<int64_t> positions;
    };
    // Positions count from 0. Up to k = 10 the cases give the fixed positions 9, 8, 7; for k = 20
    // they are the three just ahead of the player. With 9 players the last position is 8, so
    // position 9 does not exist and the list is empty rather than shortened.
    const Case cases[] = {
        {4, 30, {9, 8, 7}},      // shown as 10, 9, 8
        {9, 30, {9, 8, 7}},      // the player's own entry may be among them
        {20, 30, {19, 18, 17}},  // shown as 20, 19, 18 above the player's 21
        {10, 11, {9, 8, 7}},
        {4, 9, {}},  // nobody ranked 10: nothing, not a wrongly numbered entry
        {2, 3, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NeighbourPositions(c.k, c.players), c.positions) << c.k << " of " << c.players;
}

TEST_F(LobbyServiceTest, RankListGivesTheTopTenAndThePlayersNeighbourhood) {
    PassVersionCheck();
    std::vector<int32_t> serials;
    // 25 players; world position i has 25 x (24 - i) points.
    for (int i = 0; i < 25; ++i) {
        const int32_t serial = NewPlayer("n" + std::to_string(i), 0);
        // Player 20 gets 4 wins and so 100 points. Player 24 gets none and therefore has no match
        // at all.
        for (int step = 0; step < 24 - i; ++step)
            storage_->RecordEndGame(serial, "n" + std::to_string(i), 25, true);
        serials.push_back(serial);
    }

    Incoming far(PROTOCOL::RANK_LIST_REQ);
    far.Add(serials[20]).Add(int32_t{25});
    RankList list = ReadRankList(Send(PROTOCOL::RANK_LIST_REQ, far));
    ASSERT_EQ(list.top.size(), 10u);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(list.top[i].first, "n" + std::to_string(i));
    ASSERT_EQ(list.flag, 1);
    // The 20 players with more points fill positions 0 to 19, so n20 is at 20.
    EXPECT_EQ(list.k, 20);
    EXPECT_EQ(list.own.first, "n20");
    // The request carried 25 pending points, yet the answer gives only the stored 4 * 25 = 100.
    EXPECT_EQ(list.own.second, 25 * 4);
    ASSERT_EQ(list.neighbours.size(), 3u);
    EXPECT_EQ(list.neighbours[0].first, "n19");
    EXPECT_EQ(list.neighbours[1].first, "n18");
    EXPECT_EQ(list.neighbours[2].first, "n17");

    Incoming near(PROTOCOL::RANK_LIST_REQ);
    near.Add(serials[4]).Add(int32_t{0});
    list = ReadRankList(Send(PROTOCOL::RANK_LIST_REQ, near));
    // A player inside the top ten has position 4 but gets the entries at 9, 8 and 7 as neighbours,
    // not those next to it.
    EXPECT_EQ(list.k, 4);
    ASSERT_EQ(list.neighbours.size(), 3u);
    EXPECT_EQ(list.neighbours[0].first, "n9");
    EXPECT_EQ(list.neighbours[2].first, "n7");

    Incoming stranger(PROTOCOL::RANK_LIST_REQ);
    stranger.Add(int32_t{424242}).Add(int32_t{0});
    // An unknown serial is no reason to refuse: the top ten are sent as usual, and flag 0 says
    // that no part about the player follows.
    list = ReadRankList(Send(PROTOCOL::RANK_LIST_REQ, stranger));
    EXPECT_EQ(list.top.size(), 10u);
    EXPECT_EQ(list.flag, 0);
}

}  // namespace
}  // namespace server
