// One refereed match with a stand-in server: what each player receives, in which order and when.
#include "server/match/Match.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <thread>

#include "battle/rules/MatchHistory.h"
#include "protocol/Messages.h"
#include "protocol/PROTOCOL.h"
#include "server/match/MatchPackets.h"
#include "support/Packets.h"

namespace server {
namespace {

using server_test::ReadBack;
using H = HEROTYPE;

struct Received {
    uint64_t player;
    int16_t protocol;
    std::vector<uint8_t> bytes;  // the whole packet
    Clock::time_point at;
    int write = 0;  // which hand-over it came in
};

class FakeHost : public MatchHost {
  public:
    explicit FakeHost(double pace, double grace_seconds = 0) : timing_{pace, grace_seconds} {
        log_.AddSink(sink_);
    }

    void SendToPlayer(uint64_t player_id, std::span<const Korvid::CPacket* const> packets) override {
        ++writes;
        for (const Korvid::CPacket* packet : packets) {
            Korvid::CPacket copy = ReadBack(*packet);
            const auto written = copy.written();
            const auto size = static_cast<size_t>(written[0] | (written[1] << 8)) + 2;
            received.push_back({player_id, packet->protocol_id(),
                                std::vector<uint8_t>(written.begin(), written.begin() + size), Clock::now(),
                                writes});
        }
    }
    // A watcher in `dropped` is gone: nothing reaches it and the match is told so.
    bool SendToWatcher(uint64_t watcher_id, std::span<const Korvid::CPacket* const> packets) override {
        if (dropped.count(watcher_id) != 0) return false;
        SendToPlayer(watcher_id, packets);
        return true;
    }
    void WatchersChanged(Match& match) override { watcher_counts.push_back(match.watchers()); }
    void ReleaseWatchers(Match& /*match*/, std::span<const uint64_t> watchers) override {
        released.insert(released.end(), watchers.begin(), watchers.end());
    }
    void MatchFinished(Match& /*match*/) override { finished = true; }
    // The record is "stored" when the test says so (Match::RecordStored).
    void Record(Match& /*match*/, MatchRecord record) override { records.push_back(std::move(record)); }
    base::Log& log() override { return log_; }
    const ServerTiming& timing() const override { return timing_; }
    asio::io_context& io_context() override { return io_; }

    // Runs the timers until `done` holds or a second has passed.
    bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = Clock::now() + std::chrono::seconds(2);
        while (!done() && Clock::now() < deadline) {
            io_.restart();
            io_.run_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void RunFor(Clock::duration how_long) {
        const auto until = Clock::now() + how_long;
        while (Clock::now() < until) {
            io_.restart();
            io_.run_for(std::chrono::milliseconds(1));
        }
    }
    std::vector<Received> For(uint64_t player, PROTOCOL protocol) const {
        std::vector<Received> found;
        for (const Received& r : received)
            if (r.player == player && r.protocol == ToProtocolId(protocol)) found.push_back(r);
        return found;
    }

    std::vector<Received> For(uint64_t player, int16_t protocol) const {
        std::vector<Received> found;
        for (const Received& r : received)
            if (r.player == player && r.protocol == protocol) found.push_back(r);
        return found;
    }

    std::vector<Received> received;
    std::set<uint64_t> dropped;
    std::vector<size_t> watcher_counts;
    // Watchers the match let go after WATCH_END.
    std::vector<uint64_t> released;
    int writes = 0;
    std::vector<MatchRecord> records;
    bool finished = false;
    std::shared_ptr<base::CaptureSink> sink_ = std::make_shared<base::CaptureSink>();

  private:
    base::Log log_;
    ServerTiming timing_;
    asio::io_context io_;
};

// The history the HISTORY_PART messages of `parts` carry, put together; each part but the last says so.
history::MatchHistory HistoryOf(const std::vector<Received>& parts) {
    std::string bytes;
    for (size_t i = 0; i < parts.size(); ++i) {
        const auto part = protocol::Decode<protocol::HistoryPart>(parts[i].bytes);
        EXPECT_TRUE(part);
        if (!part) break;
        EXPECT_EQ(part->last, i + 1 == parts.size() ? 1 : 0);
        for (const protocol::RawByte& byte : part->bytes)
            bytes.push_back(static_cast<char>(byte.value));
    }
    history::MatchHistory rebuilt;
    std::string error;
    EXPECT_TRUE(history::Decode(bytes, rebuilt, error)) << error;
    return rebuilt;
}

TurnList ListOf(const Received& r) {
    Korvid::CPacket packet(r.bytes, {});
    packet.pop_protocol_id();
    return ReadTurnList(packet).value();
}

constexpr uint64_t kAri = 11;
constexpr uint64_t kBo = 22;

class MatchTest : public ::testing::Test {
  protected:
    // Ari: undead archers on floors 0, 1 and 2; Bo: one human archer on floor 0. Ari acts first.
    void Open(double pace = 200, double grace_seconds = 0) {
        match_.reset();  // a match goes before the host whose timers it holds
        host_ = std::make_unique<FakeHost>(pace, grace_seconds);
        std::array<MatchSeat, 2> seats{
            MatchSeat{kAri, "Ari", 101, 4,
                      Roster{{H::UNDEAD_ARCHER, 0}, {H::UNDEAD_ARCHER, 1}, {H::UNDEAD_ARCHER, 2}}, "a-token"},
            MatchSeat{kBo, "Bo", 202, 7, Roster{{H::HUMAN_ARCHER, 0}}, "b-token"}};
        match_ = std::make_shared<Match>(*host_, 1, std::move(seats), false, std::vector<size_t>{0, 1, 2, 3});
        match_->Begin();
    }
    std::unique_ptr<FakeHost> host_;
    std::shared_ptr<Match> match_;
};

TEST_F(MatchTest, BothPlayersLearnTheirNumberTheOpponentAndTheSameOpeningList) {
    Open();
    struct Expect {
        uint64_t player;
        uint8_t number;
        const char* name;
        uint8_t rank;
        size_t roster;
    };
    for (const Expect& e : {Expect{kAri, 1, "Bo", 7, 1}, Expect{kBo, 2, "Ari", 4, 3}}) {
        const auto connected = host_->For(e.player, PROTOCOL::ROOM_CONNECTED_REQ);
        ASSERT_EQ(connected.size(), 1u);
        Korvid::CPacket packet(connected[0].bytes, {});
        packet.pop_protocol_id();
        EXPECT_EQ(packet.pop_byte(), e.number);
        EXPECT_EQ(packet.pop_string(), e.name);
        EXPECT_EQ(packet.pop_byte(), e.rank);
        EXPECT_EQ(packet.pop_byte(), e.roster);
    }
    // Each player: its opponent, then the opening list, both in one write.
    ASSERT_EQ(host_->received.size(), 4u);
    const auto ari_lists = host_->For(kAri, PROTOCOL::TURN_HEROLIST_REG);
    const auto bo_lists = host_->For(kBo, PROTOCOL::TURN_HEROLIST_REG);
    ASSERT_EQ(ari_lists.size(), 1u);
    ASSERT_EQ(bo_lists.size(), 1u);
    EXPECT_EQ(ari_lists[0].bytes, bo_lists[0].bytes);
    EXPECT_EQ(ari_lists[0].write, host_->For(kAri, PROTOCOL::ROOM_CONNECTED_REQ)[0].write);
    const TurnList opening = ListOf(ari_lists[0]);
    ASSERT_EQ(opening.entries.size(), 4u);
    for (const TurnEntry& entry : opening.entries)
        EXPECT_EQ(entry.sp, 100);
}

TEST_F(MatchTest, AnAcceptedMoveIsEchoedWithItsListAndTheBoardSeenFromEachSide) {
    Open();
    host_->received.clear();
    EXPECT_EQ(match_->OnMove(1, 1, 1, 0), "it is not this player's turn");
    EXPECT_NE(match_->OnMove(0, 1, 1, 5), "");  // no enemy on floor 5
    EXPECT_TRUE(host_->received.empty());
    ASSERT_EQ(match_->OnMove(0, 1, 1, 0), "");
    ASSERT_EQ(host_->received.size(), 4u);
    for (uint64_t player : {kAri, kBo}) {
        const auto echo = host_->For(player, PROTOCOL::FINGER_MOVE_REQ);
        ASSERT_EQ(echo.size(), 1u);
        // skill 1, the board (the enemy's for Ari, Bo's own for Bo), floor 0
        const uint8_t team = player == kAri ? 1 : 0;
        EXPECT_EQ(echo[0].bytes, (std::vector<uint8_t>{5, 0, 0x02, 0x10, 1, team, 0}));
    }
    // Each player gets the echo and then the list, handed over together (one write).
    for (size_t first : {size_t{0}, size_t{2}}) {
        EXPECT_EQ(host_->received[first].protocol, ToProtocolId(PROTOCOL::FINGER_MOVE_REQ));
        EXPECT_EQ(host_->received[first + 1].protocol, ToProtocolId(PROTOCOL::TURN_HEROLIST_REG));
        EXPECT_EQ(host_->received[first].write, host_->received[first + 1].write);
        EXPECT_EQ(host_->received[first].player, host_->received[first + 1].player);
    }
    EXPECT_EQ(host_->received[1].bytes, host_->received[3].bytes);
}

// The player whose move it is waits for the echo: that player's write goes first, the other's after it.
TEST_F(MatchTest, TheMoversEchoIsWrittenBeforeTheOpponents) {
    Open();
    uint8_t floor = 3;
    // Ari's archers step to empty floors until Bo's archer acts; then it steps to one of its own.
    while (match_->model().ActingPlayer() == 0 && floor < 9)
        ASSERT_EQ(match_->OnMove(0, 0, 0, floor++), "");
    ASSERT_EQ(match_->model().ActingPlayer(), 1);
    ASSERT_EQ(match_->OnMove(1, 0, 0, 4), "");
    const std::size_t moves = floor - 3u + 1u;
    ASSERT_TRUE(host_->RunUntil([&] { return host_->For(kBo, PROTOCOL::FINGER_MOVE_REQ).size() == moves; }));
    const auto to_ari = host_->For(kAri, PROTOCOL::FINGER_MOVE_REQ);
    const auto to_bo = host_->For(kBo, PROTOCOL::FINGER_MOVE_REQ);
    ASSERT_EQ(to_ari.size(), moves);
    for (std::size_t i = 0; i < moves; ++i) {
        const bool bos_move = i + 1 == moves;
        EXPECT_EQ(bos_move, to_bo[i].write < to_ari[i].write) << "move " << i;
    }
}

TEST_F(MatchTest, WhatFollowsAnActionWaitsUntilItHasPlayedOut) {
    // A THROW with targets plays 1.4 s: 350 ms at this pace, far longer than the test thread may be
    // preempted between the two moves.
    Open(4);
    const auto first_echo = Clock::now();
    ASSERT_EQ(match_->OnMove(0, 1, 1, 0), "");
    host_->received.clear();
    // The second archer's move arrives at once; it must not reach the devices before the first ends.
    ASSERT_EQ(match_->OnMove(0, 1, 1, 0), "");
    EXPECT_TRUE(host_->received.empty());
    ASSERT_TRUE(host_->RunUntil([&] { return host_->received.size() >= 4; }));
    EXPECT_GE(host_->received[0].at - first_echo, host_->timing().Action(ANIM_TYPE::THROW, 1));
}

TEST_F(MatchTest, TheKillingBlowIsFollowedByTheFinalListAfterThePlayOut) {
    Open(20);
    const auto first_move = Clock::now();
    ASSERT_EQ(match_->OnMove(0, 1, 1, 0), "");
    ASSERT_EQ(match_->OnMove(0, 1, 1, 0), "");  // the human archer falls
    EXPECT_EQ(match_->OnMove(0, 1, 1, 0), "the match is ending");
    ASSERT_TRUE(host_->RunUntil([&] { return host_->finished; }));
    match_->RecordStored();
    const auto lists = host_->For(kBo, PROTOCOL::TURN_HEROLIST_REG);
    ASSERT_EQ(lists.size(), 4u);  // opening, two actions, final
    // The killing blow's echo leaves once the first strike has played out; the final list follows it
    // after its own play-out and the margin. Measured from before the first move: the times the host
    // saw the echoes handed over can lag the server's clock reading by however long the thread was
    // preempted in between.
    const auto strike = host_->timing().Action(ANIM_TYPE::THROW, 1);
    EXPECT_GE(lists[3].at - first_move, strike + strike + host_->timing().Margin());
    const TurnList final_list = ListOf(lists[3]);
    EXPECT_EQ(final_list.entries.size(), 3u);
    for (const TurnEntry& entry : final_list.entries)
        EXPECT_EQ(entry.player, 0);
    ASSERT_EQ(host_->records.size(), 1u);
    EXPECT_EQ(host_->records[0].winner, 0);
    EXPECT_EQ(host_->records[0].end, MatchEnd::Defeat);
    EXPECT_EQ(host_->records[0].rounds, 2);
    EXPECT_EQ(host_->records[0].serial[1], 202);
}

TEST_F(MatchTest, DeathReportsAreCheckedAgainstTheReferee) {
    Open(20);
    match_->OnMove(0, 1, 1, 0);
    // Bo claims its archer fell after one hit: it has 26.8 hit points left.
    EXPECT_EQ(match_->OnDeathReport(1, 0, 0), "");
    EXPECT_TRUE(host_->sink_->Contains("desync: Bo (202) reports the hero on floor 0 of Bo (202) dead"));
    EXPECT_TRUE(host_->sink_->Contains("26.8 hit points"));
    match_->OnMove(0, 1, 1, 0);
    // Now both see it fall: Ari reports the other side's hero, Bo its own.
    EXPECT_EQ(match_->OnDeathReport(0, 1, 0), "");
    EXPECT_EQ(match_->OnDeathReport(1, 0, 0), "");
    EXPECT_NE(match_->OnDeathReport(1, 0, 0), "");  // once is enough
    EXPECT_NE(match_->OnDeathReport(1, 2, 0), "");  // no such team
    host_->RunUntil([&] { return host_->finished; });
    EXPECT_FALSE(host_->sink_->Contains("did not report"));
}

TEST_F(MatchTest, AMissingDeathReportIsLoggedAsADesync) {
    Open(20);
    match_->OnMove(0, 1, 1, 0);
    match_->OnMove(0, 1, 1, 0);
    EXPECT_EQ(match_->OnDeathReport(0, 1, 0), "");
    host_->RunUntil([&] { return host_->finished; });
    EXPECT_TRUE(host_->sink_->Contains(
        "desync: Bo (202) did not report the death of the hero on floor 0 of Bo (202)"));
    EXPECT_FALSE(host_->sink_->Contains("desync: Ari"));
}

TEST_F(MatchTest, TheServersTimerEndsASilentTurnAndThreeInARowLose) {
    // Read before the opening list goes out: a reading after it could come late, when the thread was
    // preempted in between, and make the wait look shorter than it was.
    const auto opening = Clock::now();
    Open(200);  // 18 s turns last 90 ms here
    ASSERT_TRUE(host_->RunUntil([&] { return host_->For(kAri, PROTOCOL::TURN_HEROLIST_REG).size() >= 2; }));
    // The first turn's time starts when the clients' start banner is gone.
    EXPECT_GE(Clock::now() - opening, host_->timing().StartBanner() + host_->timing().Turn());
    const TurnList after_time_out = ListOf(host_->For(kAri, PROTOCOL::TURN_HEROLIST_REG)[1]);
    EXPECT_EQ(after_time_out.closing, kClosingTimeOut);
    // Ari's heroes take turns 1 and 2 next; skipping counts as staying away too.
    ASSERT_EQ(match_->OnSkip(0), "");
    EXPECT_FALSE(host_->finished);
    ASSERT_EQ(match_->OnSkip(0), "");
    ASSERT_TRUE(host_->finished);
    match_->RecordStored();
    const TurnList forfeit = ListOf(host_->For(kBo, PROTOCOL::TURN_HEROLIST_REG).back());
    ASSERT_EQ(forfeit.entries.size(), 1u);
    EXPECT_EQ(forfeit.entries[0].player, 1);
    ASSERT_EQ(host_->records.size(), 1u);
    EXPECT_EQ(host_->records[0].winner, 1);
    EXPECT_EQ(host_->records[0].end, MatchEnd::TimedOut);
}

// A move handled in the same pass of the network thread as the turn's expired deadline (the thread was
// held up past both): the deadline it replaced must not time the next hero out.
TEST_F(MatchTest, ADeadlineThatExpiredAlongsideTheMoveThatEndedItsTurnDoesNothing) {
    Open(200);  // the first turn's deadline is 110 ms away
    std::string refused = "not handled";
    bool passed = false;
    asio::steady_timer mover(host_->io_context());
    mover.expires_at(Clock::time_point{});  // due before the deadline, so handled first in that pass
    mover.async_wait([&](const std::error_code&) {
        refused = match_->OnMove(0, 1, 1, 0);
        // Runs after whatever that pass found ready.
        asio::post(host_->io_context(), [&] { passed = true; });
    });
    const auto& timing = host_->timing();
    std::this_thread::sleep_for(timing.StartBanner() + timing.Margin() + timing.Turn() +
                                std::chrono::milliseconds(20));
    ASSERT_TRUE(host_->RunUntil([&] { return passed; }));  // the next deadline is 100 ms after the move
    ASSERT_EQ(refused, "");
    EXPECT_FALSE(host_->sink_->Contains("timed out"));
}

// The player's timer ran out just after its move went out: the skip crosses the echo. Ari's next archer
// acts next, but its turn has not begun on Ari's device, so the skip must not end it.
TEST_F(MatchTest, ASkipThatCrossesTheEchoOfTheSamePlayersMoveIsRefused) {
    Open(4);  // the THROW plays 350 ms here: the skip comes well within it however the thread is delayed
    ASSERT_EQ(match_->OnMove(0, 1, 1, 0), "");
    const auto echoed = Clock::now();
    ASSERT_EQ(match_->model().ActingPlayer(), 0);
    const size_t next_actor = *match_->model().acting();
    EXPECT_EQ(match_->OnSkip(0), "this turn has not begun on the player's device yet");
    EXPECT_EQ(*match_->model().acting(), next_actor);
    EXPECT_EQ(host_->For(kBo, PROTOCOL::TURN_HEROLIST_REG).size(), 2u) << "opening and the move's list";

    // Once the strike has played out there, a skip is that turn's own.
    host_->RunUntil([&] { return Clock::now() - echoed > host_->timing().Action(ANIM_TYPE::THROW, 1); });
    ASSERT_EQ(match_->OnSkip(0), "");
    const auto lists = host_->For(kBo, PROTOCOL::TURN_HEROLIST_REG);
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(ListOf(lists[2]).closing, kClosingTimeOut);
}

TEST_F(MatchTest, AMoveResetsTheTimeOutCount) {
    Open(200);
    ASSERT_EQ(match_->OnSkip(0), "");
    ASSERT_EQ(match_->OnSkip(0), "");
    ASSERT_EQ(match_->OnMove(0, 0, 3, 3), "");  // the third archer moves instead
    host_->RunUntil([&] { return match_->model().ActingPlayer() == 0; });
    EXPECT_FALSE(host_->finished);
}

TEST_F(MatchTest, APlayerWhoLeavesLosesAndTheOtherIsToldAtOnce) {
    Open();
    host_->received.clear();
    match_->OnDisconnected(1);
    match_->RecordStored();
    const auto exits = host_->For(kAri, PROTOCOL::EXIT_USER_REQ);
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_TRUE(host_->For(kBo, PROTOCOL::EXIT_USER_REQ).empty());
    ASSERT_EQ(host_->records.size(), 1u);
    EXPECT_EQ(host_->records[0].winner, 0);
    EXPECT_EQ(host_->records[0].end, MatchEnd::Left);
    EXPECT_EQ(match_->OnMove(0, 1, 1, 0), "the match is over");
}

// Whatever way a match ends, the message that ends it on the devices waits until its record (with the
// rank points it moves) is stored: a crash in between cannot lose a result a player has seen.
TEST_F(MatchTest, NoPlayerLearnsTheEndBeforeTheRecordIsStored) {
    struct Ending {
        const char* name;
        std::function<void(Match&)> end;
        uint64_t told;
        PROTOCOL message;
    };
    const std::vector<Ending> endings = {
        {"left", [](Match& m) { m.OnDisconnected(1); }, kAri, PROTOCOL::EXIT_USER_REQ},
        {"exit", [](Match& m) { ASSERT_EQ(m.OnExit(0), ""); }, kBo, PROTOCOL::EXIT_USER_REQ},
        {"timed out",
         [](Match& m) {
             for (int i = 0; i < Match::kTimeOutsToLose; ++i)
                 ASSERT_EQ(m.OnSkip(0), "");
         },
         kBo, PROTOCOL::TURN_HEROLIST_REG},
    };
    for (const Ending& ending : endings) {
        Open(20);
        ending.end(*match_);
        ASSERT_TRUE(host_->finished) << ending.name;
        ASSERT_EQ(host_->records.size(), 1u) << ending.name;
        const size_t before = host_->For(ending.told, ending.message).size();
        host_->RunFor(std::chrono::milliseconds(100));
        EXPECT_EQ(host_->For(ending.told, ending.message).size(), before) << ending.name;
        EXPECT_TRUE(match_->awaiting_record()) << ending.name;
        match_->RecordStored();
        EXPECT_EQ(host_->For(ending.told, ending.message).size(), before + 1) << ending.name;
    }
}

history::MatchHistory StoredHistory(const MatchRecord& record) {
    history::MatchHistory h;
    std::string error;
    EXPECT_TRUE(history::Decode(record.history, h, error)) << error;
    return h;
}

// The stored history is what the players were sent, step for step: a device fed it from either seat
// gets the same messages, in the same order, as the player on that seat did.
TEST_F(MatchTest, TheStoredHistoryIsEveryStepThePlayersWereSent) {
    struct Ending {
        const char* name;
        std::function<void(Match&)> play;
        std::vector<history::StepKind> kinds;
    };
    using K = history::StepKind;
    const std::vector<Ending> endings = {
        {"defeat",
         [](Match& m) {
             ASSERT_EQ(m.OnBuy(0, 0), "");
             ASSERT_EQ(m.OnMove(0, 1, 1, 0), "");
             ASSERT_EQ(m.OnMove(0, 1, 1, 0), "");  // the human archer falls
         },
         {K::TurnList, K::Buy, K::Move, K::TurnList, K::Move, K::TurnList, K::TurnList}},
        {"left", [](Match& m) { m.OnDisconnected(1); }, {K::TurnList, K::Exit}},
        {"timed out",
         [](Match& m) {
             for (int i = 0; i < Match::kTimeOutsToLose; ++i)
                 ASSERT_EQ(m.OnSkip(0), "");
         },
         {K::TurnList, K::TurnList, K::TurnList, K::TurnList}},
    };
    for (const Ending& ending : endings) {
        Open(20);
        ASSERT_TRUE(host_->RunUntil([&] { return host_->writes >= 2; })) << ending.name;
        ending.play(*match_);
        ASSERT_TRUE(host_->RunUntil([&] { return host_->finished; })) << ending.name;
        ASSERT_EQ(host_->records.size(), 1u) << ending.name;
        // Decided before the closing step went out: the record already holds it.
        const history::MatchHistory h = StoredHistory(host_->records[0]);
        match_->RecordStored();
        EXPECT_EQ(h.seats[0].name, "Ari");
        EXPECT_EQ(h.seats[1].serial, 202);
        EXPECT_EQ(h.seats[0].roster.size(), 3u);
        EXPECT_EQ(h.seats[1].rank_image, 7);
        std::vector<history::StepKind> kinds;
        for (const history::Step& step : h.steps)
            kinds.push_back(step.kind);
        EXPECT_EQ(kinds, ending.kinds) << ending.name;
        EXPECT_LE(h.steps.back().at_ms, host_->records[0].duration_ms + 1) << ending.name;

        for (const uint64_t player : {kAri, kBo}) {
            const uint8_t seat = player == kAri ? 0 : 1;
            size_t next = 0;
            for (const Received& r : host_->received) {
                if (r.player != player || r.protocol == ToProtocolId(PROTOCOL::ROOM_CONNECTED_REQ)) continue;
                ASSERT_LT(next, h.steps.size()) << ending.name;
                const history::Step& step = h.steps[next++];
                Korvid::CPacket packet(r.bytes, {});
                packet.pop_protocol_id();
                switch (step.kind) {
                    case K::TurnList: {
                        ASSERT_EQ(r.protocol, ToProtocolId(PROTOCOL::TURN_HEROLIST_REG)) << ending.name;
                        const TurnList list = ReadTurnList(packet).value();
                        ASSERT_EQ(list.entries.size(), step.entries.size());
                        EXPECT_EQ(list.closing, step.closing);
                        for (size_t i = 0; i < list.entries.size(); ++i) {
                            EXPECT_EQ(UserNumber(list.entries[i].player), step.entries[i].usernum);
                            EXPECT_EQ(ToInt(list.entries[i].kind), step.entries[i].herotype);
                            EXPECT_EQ(list.entries[i].floor, step.entries[i].heropos);
                            EXPECT_EQ(list.entries[i].sp, step.entries[i].sp);
                        }
                        break;
                    }
                    case K::Move: {
                        ASSERT_EQ(r.protocol, ToProtocolId(PROTOCOL::FINGER_MOVE_REQ)) << ending.name;
                        uint8_t skill = 0, team = 0, floor = 0;
                        ASSERT_TRUE(packet.pop_fields(skill, team, floor));
                        EXPECT_EQ(skill, step.skill);
                        EXPECT_EQ(team, history::BoardAsSeenBy(step.board, seat));
                        EXPECT_EQ(floor, step.floor);
                        break;
                    }
                    case K::Buy: {
                        ASSERT_EQ(r.protocol, ToProtocolId(PROTOCOL::BUY_ITEM_REG)) << ending.name;
                        uint8_t item = 0;
                        ASSERT_TRUE(packet.pop_fields(item));
                        EXPECT_EQ(item, step.item);
                        break;
                    }
                    case K::Exit:
                        EXPECT_EQ(r.protocol, ToProtocolId(PROTOCOL::EXIT_USER_REQ)) << ending.name;
                        EXPECT_NE(step.player, seat);  // the one who left is not told
                        break;
                }
            }
            // The player who left is sent nothing after it went.
            const bool left = ending.kinds.back() == K::Exit && seat == h.steps.back().player;
            EXPECT_EQ(next, h.steps.size() - (left ? 1 : 0)) << ending.name << " seat " << int{seat};
        }
    }
}

// 120 s of rejoin grace last 600 ms at pace 200, long enough for several of Ari's 90 ms turns.
constexpr double kGrace = 120;

TEST_F(MatchTest, ADroppedPlayerKeepsTheSeatThroughTheGraceThenLoses) {
    Open(200, kGrace);
    host_->received.clear();
    const auto dropped = Clock::now();
    match_->OnDisconnected(0);
    EXPECT_TRUE(match_->seat_empty(0));
    const auto told = host_->For(kBo, protocol_ext::kOpponentSeat);
    ASSERT_EQ(told.size(), 1u);
    const auto seat = protocol::Decode<protocol::OpponentSeat>(told[0].bytes);
    ASSERT_TRUE(seat);
    EXPECT_EQ(seat->empty, 1);
    EXPECT_EQ(seat->seconds_left, 1) << "600 ms left, rounded up";
    EXPECT_TRUE(host_->For(kAri, protocol_ext::kOpponentSeat).empty());

    // Ari's turns keep timing out, three in a row, without ending the match.
    ASSERT_TRUE(host_->RunUntil(
        [&] { return host_->sink_->Contains("Ari (101) timed out (its turn ran out, 3 in a row)"); }));
    EXPECT_FALSE(host_->finished);
    EXPECT_TRUE(host_->records.empty());

    ASSERT_TRUE(host_->RunUntil([&] { return host_->finished; }));
    EXPECT_GE(Clock::now() - dropped, host_->timing().RejoinGrace());
    match_->RecordStored();
    ASSERT_EQ(host_->records.size(), 1u);
    EXPECT_EQ(host_->records[0].winner, 1);
    EXPECT_EQ(host_->records[0].end, MatchEnd::Left);
    EXPECT_EQ(host_->For(kBo, PROTOCOL::EXIT_USER_REQ).size(), 1u);
    EXPECT_TRUE(host_->sink_->Contains("Ari (101) did not come back in time"));
}

// Leaving on purpose, or both players gone, ends the match at once whatever the grace.
TEST_F(MatchTest, LeavingOnPurposeOrBothDroppingEndsTheMatchAtOnce) {
    struct Case {
        const char* name;
        std::function<void(Match&)> leave;
        int winner;
    };
    const Case cases[] = {
        {"exit", [](Match& m) { ASSERT_EQ(m.OnExit(1), ""); }, 0},
        {"exit while the other is away",
         [](Match& m) {
             m.OnDisconnected(0);
             ASSERT_EQ(m.OnExit(1), "");
         },
         0},
        {"both dropped",
         [](Match& m) {
             m.OnDisconnected(1);
             m.OnDisconnected(0);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(200, kGrace);
        c.leave(*match_);
        ASSERT_TRUE(host_->finished);
        match_->RecordStored();
        ASSERT_EQ(host_->records.size(), 1u);
        EXPECT_EQ(host_->records[0].winner, c.winner);
        EXPECT_EQ(host_->records[0].end, MatchEnd::Left);
    }
}

TEST_F(MatchTest, ARejoiningPlayerGetsTheHistoryThenPlaysOn) {
    constexpr uint64_t kBoAgain = 33;
    Open(20, 2 * kGrace);  // 12 s of grace here; the THROW plays 70 ms
    match_->OnDisconnected(1);
    ASSERT_EQ(match_->OnMove(0, 1, 1, 0), "");
    EXPECT_TRUE(host_->For(kBo, PROTOCOL::FINGER_MOVE_REQ).empty()) << "nothing goes to an empty seat";
    host_->received.clear();

    match_->Rejoin(1, kBoAgain);
    EXPECT_FALSE(match_->seat_empty(1));
    ASSERT_GE(host_->received.size(), 2u);
    const auto result = protocol::Decode<protocol::RejoinResult>(host_->received[0].bytes);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, static_cast<uint8_t>(protocol_ext::RejoinOutcome::Seated));
    EXPECT_EQ(result->usernum, 2);
    const auto parts = host_->For(kBoAgain, protocol_ext::kHistoryPart);
    // The result and the whole history leave in one write, before anything else of the match.
    EXPECT_EQ(parts.size() + 1,
              host_->received.size() - host_->For(kAri, protocol_ext::kOpponentSeat).size());
    const history::MatchHistory rebuilt = HistoryOf(parts);
    ASSERT_EQ(rebuilt.steps.size(), 3u) << "the opening list, the move and its list";
    EXPECT_EQ(rebuilt, match_->history());
    EXPECT_EQ(rebuilt.seats[1].name, "Bo");

    const auto back = host_->For(kAri, protocol_ext::kOpponentSeat);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(protocol::Decode<protocol::OpponentSeat>(back[0].bytes)->empty, 0);

    // The next step reaches the new connection like any other, and the grace no longer runs.
    ASSERT_EQ(match_->OnMove(0, 1, 1, 0), "");
    ASSERT_TRUE(host_->RunUntil([&] { return !host_->For(kBoAgain, PROTOCOL::FINGER_MOVE_REQ).empty(); }));
    EXPECT_FALSE(host_->finished);
    EXPECT_FALSE(host_->sink_->Contains("did not come back"));
}

// What the seated answer says is left of the turn under way: up to the server's deadline less its margin,
// the first turn's counted from the end of the start banner; longer than a turn while an action still
// plays out before the next one begins.
TEST_F(MatchTest, ARejoiningPlayerLearnsWhatIsLeftOfTheTurnUnderWay) {
    using std::chrono::milliseconds;
    const auto ms = [](Clock::duration d) { return std::chrono::duration_cast<milliseconds>(d).count(); };
    const auto rejoin = [&] {
        match_->OnDisconnected(1);
        host_->received.clear();
        const auto before = Clock::now();
        match_->Rejoin(1, 33);
        const auto after = Clock::now();
        const auto answer = protocol::Decode<protocol::RejoinResult>(host_->received.at(0).bytes);
        EXPECT_TRUE(answer);
        return std::tuple{answer.value_or(protocol::RejoinResult{}), before, after};
    };
    struct Case {
        const char* name;
        Clock::duration waited;  // after the opening, before the drop
    };
    for (const Case& c : {Case{"at once", {}}, Case{"well into the first turn", milliseconds(700)}}) {
        SCOPED_TRACE(c.name);
        const auto opening = Clock::now();
        Open(20, 2 * kGrace);  // 18 s turns last 900 ms here, after a 150 ms banner
        const auto opened = Clock::now();
        host_->RunFor(c.waited);
        const auto [answer, before, after] = rejoin();
        const auto& timing = host_->timing();
        EXPECT_EQ(answer.version, protocol_ext::kRejoinResultVersion);
        EXPECT_EQ(answer.turn_ms, ms(timing.Turn()));
        const auto ends = timing.StartBanner() + timing.Turn();
        EXPECT_GE(answer.turn_ms_left, ms(opening + ends - after) - 1);
        EXPECT_LE(answer.turn_ms_left, ms(opened + ends - before) + 1);
    }

    Open(4, 2 * kGrace);
    // Its THROW plays out (350 ms here) before the next turn begins.
    ASSERT_EQ(match_->OnMove(0, 1, 1, 0), "");
    const auto [answer, before, after] = rejoin();
    EXPECT_EQ(answer.turn_ms, ms(host_->timing().Turn()));
    EXPECT_GT(answer.turn_ms_left, answer.turn_ms);
}

constexpr uint64_t kWatcher = 44;

// A watcher sees what player 0 sees from the moment it comes: the history so far, then each step once
// both players have theirs, then the closing steps (only once the record is stored) and the end.
TEST_F(MatchTest, AWatcherGetsTheHistoryThenEveryStepAfterThePlayersThenTheEnd) {
    Open(20);
    ASSERT_EQ(match_->OnMove(0, 1, 1, 0), "");
    host_->received.clear();
    match_->Watch(kWatcher);
    EXPECT_EQ(match_->watchers(), 1u);
    ASSERT_FALSE(host_->received.empty());
    const auto result = protocol::Decode<protocol::WatchResult>(host_->received[0].bytes);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, static_cast<uint8_t>(protocol_ext::WatchOutcome::Watching));
    const auto parts = host_->For(kWatcher, protocol_ext::kHistoryPart);
    EXPECT_EQ(parts.size() + 1, host_->received.size()) << "the answer and the history in one write";
    EXPECT_EQ(HistoryOf(parts), match_->history());

    // The killing blow: the echo and its list reach the watcher as Ari got them, after both players.
    host_->received.clear();
    ASSERT_EQ(match_->OnMove(0, 1, 1, 0), "");
    ASSERT_TRUE(
        host_->RunUntil([&] { return host_->For(kWatcher, PROTOCOL::TURN_HEROLIST_REG).size() == 1; }));
    std::vector<uint64_t> order;
    for (const Received& r : host_->received)
        if (r.protocol == ToProtocolId(PROTOCOL::FINGER_MOVE_REQ)) order.push_back(r.player);
    EXPECT_EQ(order, (std::vector<uint64_t>{kAri, kBo, kWatcher}));
    EXPECT_EQ(host_->For(kWatcher, PROTOCOL::FINGER_MOVE_REQ)[0].bytes,
              host_->For(kAri, PROTOCOL::FINGER_MOVE_REQ)[0].bytes);
    EXPECT_EQ(host_->For(kWatcher, PROTOCOL::TURN_HEROLIST_REG)[0].bytes,
              host_->For(kAri, PROTOCOL::TURN_HEROLIST_REG)[0].bytes);

    ASSERT_TRUE(host_->RunUntil([&] { return host_->finished; }));
    host_->RunFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(host_->For(kWatcher, protocol_ext::kWatchEnd).empty()) << "before the record is stored";
    EXPECT_EQ(host_->For(kWatcher, PROTOCOL::TURN_HEROLIST_REG).size(), 1u);
    host_->received.clear();
    match_->RecordStored();
    EXPECT_EQ(match_->watchers(), 0u);
    // The server lets go of a match once its record is stored: what is on its way still arrives.
    match_.reset();
    ASSERT_TRUE(host_->RunUntil([&] { return !host_->For(kWatcher, protocol_ext::kWatchEnd).empty(); }));
    ASSERT_EQ(host_->For(kWatcher, PROTOCOL::TURN_HEROLIST_REG).size(), 1u) << "the final list";
    const auto end = host_->For(kWatcher, protocol_ext::kWatchEnd);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(protocol::Decode<protocol::WatchEnd>(end[0].bytes)->how,
              static_cast<uint8_t>(protocol_ext::WatchEnd::Over));
    EXPECT_EQ(host_->received.back().player, kWatcher);
    EXPECT_EQ(host_->received.back().protocol, protocol_ext::kWatchEnd);
    // Its leaving from now on is no news to the match.
    EXPECT_EQ(host_->released, std::vector<uint64_t>{kWatcher});
}

std::vector<int16_t> CountsTold(const FakeHost& host, uint64_t player) {
    std::vector<int16_t> counts;
    for (const Received& r : host.For(player, protocol_ext::kWatcherCount))
        counts.push_back(protocol::Decode<protocol::WatcherCount>(r.bytes).value().watchers);
    return counts;
}

// Watchers who come or go together reach the players as one count; a watcher the server dropped
// (its queue full) or whose connection closed is forgotten and gets nothing more.
TEST_F(MatchTest, PlayersLearnTheWatcherCountAndDroppedWatchersAreForgotten) {
    Open(20);
    for (uint64_t watcher : {kWatcher, kWatcher + 1, kWatcher + 2})
        match_->Watch(watcher);
    EXPECT_EQ(host_->watcher_counts, (std::vector<size_t>{1, 2, 3}));
    EXPECT_TRUE(CountsTold(*host_, kAri).empty()) << "held a moment to gather the crowd";
    ASSERT_TRUE(host_->RunUntil([&] { return !CountsTold(*host_, kBo).empty(); }));
    EXPECT_EQ(CountsTold(*host_, kAri), (std::vector<int16_t>{3}));
    EXPECT_EQ(CountsTold(*host_, kBo), (std::vector<int16_t>{3}));
    EXPECT_TRUE(CountsTold(*host_, kWatcher).empty());

    host_->dropped.insert(kWatcher + 1);
    // The move first: its share reaches the watchers (and finds the dropped one gone) before the note
    // armed by the leaving below falls due, however long the test thread is delayed in between.
    ASSERT_EQ(match_->OnMove(0, 1, 1, 0), "");
    match_->StopWatching(kWatcher + 2);
    match_->StopWatching(kWatcher + 2);  // closing twice changes nothing
    ASSERT_TRUE(host_->RunUntil([&] { return match_->watchers() == 1; }));
    ASSERT_TRUE(host_->RunUntil([&] { return CountsTold(*host_, kAri).size() == 2; }));
    EXPECT_EQ(CountsTold(*host_, kAri), (std::vector<int16_t>{3, 1}));
    EXPECT_TRUE(host_->For(kWatcher + 1, PROTOCOL::FINGER_MOVE_REQ).empty());
    EXPECT_TRUE(host_->For(kWatcher + 2, PROTOCOL::FINGER_MOVE_REQ).empty());
    EXPECT_EQ(host_->For(kWatcher, PROTOCOL::FINGER_MOVE_REQ).size(), 1u);
    // A watcher the host could not reach at all never counts.
    host_->dropped.insert(kWatcher + 3);
    match_->Watch(kWatcher + 3);
    EXPECT_EQ(match_->watchers(), 1u);
}

// The watchers' share of a step leaves after the players'; one who comes in between finds the step in
// its history and must not get it a second time.
TEST_F(MatchTest, AWatcherWhoComesWhileAStepIsOnItsWayGetsItOnce) {
    Open(20);
    match_->Watch(kWatcher);
    ASSERT_EQ(match_->OnMove(0, 1, 1, 0), "");
    match_->Watch(kWatcher + 1);
    ASSERT_TRUE(host_->RunUntil([&] { return !host_->For(kWatcher, PROTOCOL::FINGER_MOVE_REQ).empty(); }));
    host_->RunFor(std::chrono::milliseconds(20));
    EXPECT_TRUE(host_->For(kWatcher + 1, PROTOCOL::FINGER_MOVE_REQ).empty());
    const history::MatchHistory seen = HistoryOf(host_->For(kWatcher + 1, protocol_ext::kHistoryPart));
    ASSERT_EQ(seen.steps.size(), 3u);
    EXPECT_EQ(seen.steps[1].kind, history::StepKind::Move);
}

TEST_F(MatchTest, AStoppedServerTellsTheWatchersTheMatchStopped) {
    Open(20);
    match_->Watch(kWatcher);
    match_->Abort();
    ASSERT_TRUE(host_->RunUntil([&] { return !host_->For(kWatcher, protocol_ext::kWatchEnd).empty(); }));
    const auto end = host_->For(kWatcher, protocol_ext::kWatchEnd);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(protocol::Decode<protocol::WatchEnd>(end[0].bytes)->how,
              static_cast<uint8_t>(protocol_ext::WatchEnd::Stopped));
}

}  // namespace
}  // namespace server
