// The lobby's storage worker: replies in each connection's order, a later reply proving the earlier
// writes, one failing write answered on its own, questions of a closed connection skipped while its
// writes are stored, and everything queued stored before Stop returns.
#include "server/lobby/LobbyWorker.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <future>
#include <map>
#include <mutex>
#include <thread>

#include "protocol/ProtocolExtensions.h"
#include "server/storage/SqliteStorage.h"
#include "support/Packets.h"
#include "support/TempDir.h"

namespace server {
namespace {

using server_test::Incoming;
using server_test::ReadBack;

// Feeds messages from several numbered connections into a running LobbyWorker and checks which
// answers come back, in what order, and what ends up in the database file. Replies arrive on the
// worker's threads, where Keep turns them into Answer records under mutex_; the tests read copies.
// To control timing, a test calls Start, then parks the writer inside a serial draw, queues its
// messages, calls Release and waits with Flush or Stop before it looks at results.
struct Answer {
    int16_t protocol = 0;       // of the message answered
    int16_t reply_id = -1;      // of the first packet sent back, -1 for none
    std::vector<int32_t> ints;  // a MY_RANK_REQ reply's fields; a report's answer: its outcome
    std::string refused;
};

class LobbyWorkerTest : public ::testing::Test {
  protected:
    // Lies outside the small connection numbers the tests use, so the holder's answers do not mix
    // with theirs.
    static constexpr uint64_t kHolder = 9999;

    // Players 100 to 109 are stored before a worker exists, through a storage that is closed again
    // at the end of the constructor.
    LobbyWorkerTest() {
        auto storage = Open();
        for (int32_t serial = 100; serial < 110; ++serial)
            EXPECT_EQ(storage->AddPlayer(serial), StorageStatus::Ok);
    }

    // Each call opens a separate connection to the same file. An in-memory database would not do
    // here, as each connection would see its own empty one.
    std::unique_ptr<SqliteStorage> Open() {
        std::string error;
        auto storage = SqliteStorage::Open(path_, error);
        EXPECT_NE(storage, nullptr) << error;
        return storage;
    }

    // The worker's serial draws wait for Release(), so the test can queue messages behind a held one.
    // These tests are about order and transactions: a player's reports may come as fast as they like.
    void Start() {
        std::vector<std::unique_ptr<Storage>> readers;
        for (int i = 0; i < readers_; ++i)
            readers.push_back(Open());
        LobbyRules unpaced;
        unpaced.pacing = {0, 0};
        worker_ = std::make_unique<LobbyWorker>(
            Open(), std::move(readers), log_,
            [this](uint64_t connection, int16_t protocol, LobbyReply reply) {
                Keep(connection, protocol, reply);
            },
            [this] {
                // A promise can be fulfilled only once and a second set_value throws, so the flag
                // lets only the first draw signal. After Release the wait below returns at once,
                // and later draws pass straight through.
                if (!entered_signalled_) {
                    entered_signalled_ = true;
                    entered_.set_value();
                }
                held_.wait();
                return next_serial_++;
            },
            unpaced);
    }
    // Needs Start before it and works once per test, because a promise gives out its future only
    // once. The version check has to go first or the serial request would be refused without
    // reaching the draw.
    void Hold() {
        Version(kHolder);
        Submit(kHolder, PROTOCOL::FIRST_SN_REQ, Incoming(PROTOCOL::FIRST_SN_REQ));
        entered_.get_future().wait();  // the worker is busy with it: what follows queues up behind
    }
    // Has to come before Flush or Stop, which wait for work that the parked writer cannot finish.
    void Release() { release_.set_value(); }

    void Submit(uint64_t connection, PROTOCOL protocol, Incoming&& message) {
        worker_->Submit(connection, ToProtocolId(protocol), message.Framed());
    }
    // Add returns a reference to the message, which is an lvalue, so std::move is needed to bind
    // it to the Incoming&& of Submit.
    void Version(uint64_t connection) {
        Submit(connection, PROTOCOL::PROGRAM_VER_REQ,
               std::move(Incoming(PROTOCOL::PROGRAM_VER_REQ).Add(int16_t{4096})));
    }
    void Report(uint64_t connection, int32_t serial, int32_t points) {
        Submit(connection, PROTOCOL::END_GAME_REQ,
               std::move(Incoming(PROTOCOL::END_GAME_REQ).Add(serial).Add(std::string("P")).Add(points)));
    }
    void AskRank(uint64_t connection, int32_t serial) {
        Submit(connection, PROTOCOL::MY_RANK_REQ, std::move(Incoming(PROTOCOL::MY_RANK_REQ).Add(serial)));
    }

    // Runs on the worker's threads. Unpacking needs no lock because the reply belongs to this
    // call; only the append to answers_ does.
    void Keep(uint64_t connection, int16_t protocol, LobbyReply& reply) {
        Answer answer;
        answer.protocol = protocol;
        answer.refused = reply.refused;
        if (!reply.packets.empty()) {
            auto packet = ReadBack(*reply.packets[0]);
            answer.reply_id = packet.pop_protocol_id();
            if (answer.reply_id == ToProtocolId(PROTOCOL::MY_RANK_REQ)) {
                // Takes ranking, points, played and won, so tests find points at ints[1] and
                // played at ints[2]. The tier byte is left unread.
                for (int field = 0; field < 4; ++field)
                    answer.ints.push_back(packet.pop_int32());
            }
            if (answer.reply_id == protocol_ext::kEndGameResult) {
                packet.pop_int16();
                answer.ints.push_back(packet.pop_byte());
            }
        }
        // The packets have to be handed back explicitly, all of them, although only the first was
        // read.
        for (auto& packet : reply.packets)
            Korvid::CPacket::destroy(std::move(packet));
        std::lock_guard lock(mutex_);
        answers_[connection].push_back(answer);
    }
    // Returns a copy made under the lock, so a test can walk through it while the worker goes on
    // adding. A connection without answers gives an empty list.
    std::vector<Answer> AnswersOf(uint64_t connection) {
        std::lock_guard lock(mutex_);
        return answers_[connection];
    }
    // The answers other than those to reports, which every report gets.
    std::vector<Answer> QuestionsOf(uint64_t connection) {
        std::vector<Answer> kept;
        for (const Answer& answer : AnswersOf(connection))
            if (answer.protocol != ToProtocolId(PROTOCOL::END_GAME_REQ)) kept.push_back(answer);
        return kept;
    }
    // Reads through a fresh connection, which sees only what has been committed and nothing of a
    // transaction still open in the worker.
    PlayerRecord Stored(int32_t serial) {
        PlayerRecord player;
        EXPECT_EQ(Open()->FindPlayer(serial, player), StorageStatus::Ok);
        return player;
    }

    server_test::TempDir dir_;
    std::string path_ = dir_.File("lobby.db");
    base::Log log_;
    std::promise<void> entered_;
    bool entered_signalled_ = false;  // worker thread only
    std::promise<void> release_;
    // Shared, so that it can be waited on for every draw. It is made from release_ and must stay
    // declared after it.
    std::shared_future<void> held_ = release_.get_future().share();
    int32_t next_serial_ = 5000;
    std::mutex mutex_;
    std::map<uint64_t, std::vector<Answer>> answers_;
    void ExpectRepliesInOrderReflectingEarlierWrites();

    // Read by Start, so a test that wants another number has to set it before.
    int readers_ = 2;
    // Declared last and therefore destroyed first, while the log, the mutex and the answers its
    // callbacks use still exist.
    std::unique_ptr<LobbyWorker> worker_;
};

TEST_F(LobbyWorkerTest, WithoutReadersTheWriterAnswersInOrderToo) {
    readers_ = 0;
    ExpectRepliesInOrderReflectingEarlierWrites();
}

TEST_F(LobbyWorkerTest, RepliesFollowEachConnectionsOrderAndReflectItsEarlierWrites) {
    ExpectRepliesInOrderReflectingEarlierWrites();
}

void LobbyWorkerTest::ExpectRepliesInOrderReflectingEarlierWrites() {
    Start();
    Hold();
    // Six connections, interleaved message by message, so they share batches.
    for (uint64_t c = 0; c < 6; ++c)
        Version(c);
    // Each connection reports for its own player, 100 + c, and asks for the rank after its 5th and
    // its 10th report. That makes 1 version check, 10 reports and 2 questions, the 13 answers
    // expected below.
    for (int round = 0; round < 10; ++round) {
        for (uint64_t c = 0; c < 6; ++c) {
            Report(c, static_cast<int32_t>(100 + c), 25);
            if (round == 4 || round == 9) AskRank(c, static_cast<int32_t>(100 + c));
        }
    }
    Release();
    worker_->Flush();
    for (uint64_t c = 0; c < 6; ++c) {
        ASSERT_EQ(AnswersOf(c).size(), 13u) << c;
        const auto answers = QuestionsOf(c);
        ASSERT_EQ(answers.size(), 3u) << c;
        EXPECT_EQ(answers[0].reply_id, ToProtocolId(PROTOCOL::PROGRAM_VER_REQ));
        for (size_t i = 1; i < 3; ++i) {
            ASSERT_EQ(answers[i].reply_id, ToProtocolId(PROTOCOL::MY_RANK_REQ)) << answers[i].refused;
            // The first question has to show exactly the 5 reports queued before it, 125 points,
            // and not the later ones, although all were queued before the writer was released. The
            // second shows 10 reports and 250 points.
            const int32_t reports = i == 1 ? 5 : 10;
            EXPECT_EQ(answers[i].ints[1], 25 * reports) << c;  // points
            EXPECT_EQ(answers[i].ints[2], reports) << c;       // played
        }
    }
    EXPECT_EQ(AnswersOf(kHolder).size(), 2u);  // its version check and its serial
}

TEST_F(LobbyWorkerTest, AFailingWriteIsRefusedAloneWhileTheOthersInItsBatchAreStored) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    // Makes just the update of player 102 fail. The trigger is stored in the file, so it also
    // applies to the connections the worker opens afterwards.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE UPDATE ON players WHEN OLD.serial = 102 "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    Start();
    Hold();
    for (uint64_t c = 0; c < 4; ++c) {
        Version(c);
        Report(c, static_cast<int32_t>(100 + c), 25);
        AskRank(c, static_cast<int32_t>(100 + c));
    }
    Release();
    worker_->Flush();
    for (uint64_t c = 0; c < 4; ++c) {
        const auto answers = AnswersOf(c);
        ASSERT_EQ(answers.size(), 3u) << c;
        // Answers keep the order of sending: the version check at 0, the report at 1, the rank
        // question at 2.
        EXPECT_EQ(answers[1].protocol, ToProtocolId(PROTOCOL::END_GAME_REQ));
        ASSERT_EQ(answers[1].reply_id, protocol_ext::kEndGameResult);
        if (c == 2) {
            // Answered "not stored yet": the game keeps the points for its next visit.
            EXPECT_NE(answers[1].refused.find("storage failed"), std::string::npos) << answers[1].refused;
            EXPECT_EQ(answers[1].ints.at(0),
                      static_cast<int32_t>(protocol_ext::EndGameOutcome::NotStoredYet));
            EXPECT_EQ(answers[2].ints.at(2), 0);  // played: nothing was written
            EXPECT_EQ(Stored(102).played, 0);
        } else {
            EXPECT_EQ(answers[1].ints.at(0), static_cast<int32_t>(protocol_ext::EndGameOutcome::Stored)) << c;
            // The other three reports were queued together with the failing one and must not be
            // undone with it.
            EXPECT_EQ(answers[2].ints.at(2), 1) << c;
            EXPECT_EQ(Stored(static_cast<int32_t>(100 + c)).played, 1);
        }
    }
}

TEST_F(LobbyWorkerTest, AClosedConnectionsQuestionsAreSkippedAndItsWritesStored) {
    Start();
    // The connection's own serial request holds the writer; everything after it waits behind it.
    Version(kHolder);
    Submit(kHolder, PROTOCOL::FIRST_SN_REQ, Incoming(PROTOCOL::FIRST_SN_REQ));
    entered_.get_future().wait();
    AskRank(kHolder, 100);
    Report(kHolder, 100, -10);
    Submit(kHolder, PROTOCOL::RANK_LIST_REQ,
           std::move(Incoming(PROTOCOL::RANK_LIST_REQ).Add(int32_t{100}).Add(int32_t{0})));
    AskRank(kHolder, 100);
    // Called while the writer is still parked, so the questions and the report are all still
    // waiting when the connection closes.
    worker_->Closed(kHolder);
    Release();
    worker_->Flush();
    const auto answers = QuestionsOf(kHolder);
    // Both rank questions and the list request were dropped. The serial request was already being
    // worked on and still got its answer.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].protocol, ToProtocolId(PROTOCOL::PROGRAM_VER_REQ));
    EXPECT_EQ(answers[1].protocol, ToProtocolId(PROTOCOL::FIRST_SN_REQ));
    const PlayerRecord player = Stored(100);
    EXPECT_EQ(player.played, 1);
    EXPECT_EQ(player.points, -10);
}

TEST_F(LobbyWorkerTest, QuestionsDoNotWaitForAnotherConnectionsWrites) {
    Start();
    Hold();  // the writer is busy until Release
    Version(3);
    AskRank(3, 104);
    // Flush cannot be used here, as it would wait for the parked writer. The test polls instead,
    // and the deadline turns a question stuck behind the writer into a failure rather than a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (AnswersOf(3).size() < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(AnswersOf(3).size(), 2u);
    Release();
}

TEST_F(LobbyWorkerTest, AConnectionThatDoesNotWaitForItsAnswersIsRefusedPastItsBacklog) {
    Start();
    Hold();
    Version(1);
    // Waits until the version check has left the queue, so that only the reports below count
    // towards the backlog.
    while (AnswersOf(1).empty())  // the version check is answered beside the held writer
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto report = [&] {
        Incoming message(PROTOCOL::END_GAME_REQ);
        message.Add(int32_t{101}).Add(std::string("P")).Add(int32_t{25});
        // Goes to the worker directly because its return value is needed, which the fixture's
        // Submit drops: true when the message was taken, false when the backlog is full.
        return worker_->Submit(1, ToProtocolId(PROTOCOL::END_GAME_REQ), message.Framed(), {});
    };
    for (size_t i = 0; i < LobbyWorker::kMaxWaiting; ++i)
        ASSERT_TRUE(report()) << i;
    // Exactly kMaxWaiting reports fit, and the next one is turned away at once instead of blocking
    // the caller.
    EXPECT_FALSE(report());
    Version(2);  // other connections are not concerned
    AskRank(2, 102);
    Release();
    worker_->Flush();
    EXPECT_EQ(AnswersOf(2).size(), 2u);
    EXPECT_TRUE(report());  // the backlog has gone
}

TEST_F(LobbyWorkerTest, StopStoresEveryQueuedWriteAndRefusesLaterOnes) {
    auto sink = std::make_shared<base::CaptureSink>();
    log_.AddSink(sink);
    Start();
    Hold();
    // Ten connections, each within its backlog.
    for (uint64_t c = 1; c <= 10; ++c) {
        Version(c);
        for (int i = 0; i < 30; ++i)
            Report(c, 101, 25);
    }
    Release();
    // No Flush comes before this on purpose: Stop itself has to work off the queue. The 10
    // connections with 30 reports each give the 300 matches expected for player 101.
    worker_->Stop();
    EXPECT_EQ(Stored(101).played, 300);
    // A message after Stop is dropped with a note in the log, and the count stays at 300.
    Report(1, 101, 25);
    EXPECT_TRUE(sink->Contains("after the storage worker stopped"));
    EXPECT_EQ(Stored(101).played, 300);
}

}  // namespace
}  // namespace server
