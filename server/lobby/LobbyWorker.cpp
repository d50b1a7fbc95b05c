/*
 * Runs lobby messages on storage threads, in order for each connection. Submit queues a copy of a
 * message under its connection, and Schedule puts the connection's id into the writer's or the
 * readers' ready queue, depending on its next message. A connection is in one queue or with one
 * thread at a time, which keeps its messages in order and lets that thread use its state without
 * the lock. The writer gathers messages into one transaction and hands the replies to the sink
 * only after the commit; a failed batch is run again message by message.
 */
#include "server/lobby/LobbyWorker.h"

#include <utility>

#include "net/korvid/CPacket.h"
#include "server/common/MessageReader.h"

namespace server {

LobbyWorker::LobbyWorker(std::unique_ptr<Storage> writer, std::vector<std::unique_ptr<Storage>> readers,
                         base::Log& log, ReplySink sink, LobbyService::SerialSource serials, LobbyRules rules)
    : writer_storage_(std::move(writer)),
      log_(log),
      sink_(std::move(sink)),
      writer_service_(*writer_storage_, log, std::move(serials), rules) {
    readers_.reserve(readers.size());
    for (auto& storage : readers) {
        Reader reader;
        // Readers get the default serial source because registrations go to the writer. The
        // service keeps a reference to the storage object, which stays where it is when the owning
        // pointer is moved on the next line.
        reader.service = std::make_unique<LobbyService>(*storage, log, LobbyService::SerialSource{}, rules);
        reader.storage = std::move(storage);
        readers_.push_back(std::move(reader));
    }
    // The threads start only when readers_ has stopped growing, since each one keeps a reference
    // to its element.
    for (Reader& reader : readers_)
        reader.thread = std::thread([this, &reader] { RunReader(reader); });
    writer_thread_ = std::thread([this] { RunWriter(); });
}

LobbyWorker::~LobbyWorker() {
    Stop();
}

bool LobbyWorker::Submit(uint64_t connection, int16_t protocol, std::span<const uint8_t> message,
                         const asio::ip::address& address) {
    std::lock_guard lock(mutex_);
    if (stopping_) {
        log_.Error("lobby: " + ProtocolName(protocol) + " from connection " + std::to_string(connection) +
                   " arrived after the storage worker stopped; not handled");
        // Reported as accepted, because false would make the caller close the session for having
        // too many messages waiting.
        return true;
    }
    auto [entry, fresh] = connections_.try_emplace(connection);
    Connection& state = entry->second;
    if (fresh) state.state.address = address;
    if (state.waiting.size() >= kMaxWaiting) return false;
    state.waiting.push_back(Job{protocol, std::vector<uint8_t>(message.begin(), message.end())});
    // A connection that is already scheduled is left alone: the thread working on it calls
    // Schedule when done and finds the new message then.
    if (!state.scheduled) Schedule(connection, state);
    return true;
}

void LobbyWorker::Closed(uint64_t connection) {
    std::lock_guard lock(mutex_);
    const auto found = connections_.find(connection);
    if (found == connections_.end()) return;
    found->second.gone = true;
    // While a thread still works on the connection, its entry must not go away. That thread's own
    // call to Schedule sees `gone` and erases it.
    if (!found->second.scheduled) Schedule(connection, found->second);
}

// Call with mutex_ held and the connection not scheduled. It may erase the entry, so the reference
// is not to be used afterwards. Example for a closed connection with MY_RANK_REQ, END_GAME_REQ and
// RANK_LIST_REQ waiting: the first is skipped, the report is queued, and the next call skips the
// last and erases the entry.
void LobbyWorker::Schedule(uint64_t id, Connection& connection) {
    auto& waiting = connection.waiting;
    while (connection.gone && !waiting.empty() &&
           LobbyService::MattersOnlyToItsSender(waiting.front().protocol))
        waiting.pop_front();  // nobody waits for this answer any more
    if (waiting.empty()) {
        if (connection.gone) connections_.erase(id);
        return;
    }
    connection.scheduled = true;
    ++scheduled_;
    if (readers_.empty() || LobbyService::Writes(waiting.front().protocol)) {
        writes_ready_.push_back(id);
        writes_ready_cv_.notify_one();
    } else {
        questions_ready_.push_back(id);
        questions_ready_cv_.notify_one();
    }
}

void LobbyWorker::Stop() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so a thread that has just found nothing to do cannot miss the
        // wake-up before it starts waiting.
        stopping_ = true;
    }
    writes_ready_cv_.notify_all();
    questions_ready_cv_.notify_all();
    if (writer_thread_.joinable()) writer_thread_.join();
    for (Reader& reader : readers_) {
        if (reader.thread.joinable()) reader.thread.join();
    }
}

// Both kinds of thread hand over their answers before they lower scheduled_, so on return the
// replies to the finished work have reached the sink.
void LobbyWorker::Flush() {
    std::unique_lock lock(mutex_);
    idle_cv_.wait(lock, [this] { return scheduled_ == 0; });
}

void LobbyWorker::Answer(uint64_t id, int16_t protocol, LobbyReply reply) {
    // An end-game id that was accepted yields neither packet nor reason, so there is nothing to
    // pass on.
    if (reply.packets.empty() && reply.refused.empty()) return;
    sink_(id, protocol, std::move(reply));
}

void LobbyWorker::RunReader(Reader& reader) {
    std::unique_lock lock(mutex_);
    for (;;) {
        questions_ready_cv_.wait(lock, [this] { return !questions_ready_.empty() || Finished(); });
        if (questions_ready_.empty()) break;
        const uint64_t id = questions_ready_.front();
        questions_ready_.pop_front();
        // The reference outlives the unlock below: other insertions do not move map entries, and a
        // scheduled connection is not erased.
        Connection& connection = connections_.at(id);
        Job job = std::move(connection.waiting.front());
        connection.waiting.pop_front();
        lock.unlock();
        Korvid::CPacket packet(job.message, {});
        // The stored bytes begin with the protocol id, which has to be taken off before Handle
        // reads the fields.
        packet.pop_protocol_id();
        Answer(id, job.protocol, reader.service->Handle(connection.state, job.protocol, packet));
        lock.lock();
        connection.scheduled = false;
        --scheduled_;
        Schedule(id, connection);
        // With nothing scheduled, Flush can return, and the waiting threads have to look at
        // Finished() again.
        if (scheduled_ == 0) {
            idle_cv_.notify_all();
            writes_ready_cv_.notify_all();
            questions_ready_cv_.notify_all();
        }
    }
}

void LobbyWorker::RunWriter() {
    std::vector<Taken> batch;
    std::unique_lock lock(mutex_);
    for (;;) {
        writes_ready_cv_.wait(lock, [this] { return !writes_ready_.empty() || Finished(); });
        if (writes_ready_.empty()) break;
        // Each waiting connection's run of messages up to its next question (or all of them when the
        // writer answers questions too).
        std::vector<uint64_t> ids;
        while (!writes_ready_.empty() && batch.size() < kMaxBatch) {
            const uint64_t id = writes_ready_.front();
            writes_ready_.pop_front();
            ids.push_back(id);
            Connection& connection = connections_.at(id);
            // At kMaxBatch a run is cut short. The rest stays in `waiting`, and Schedule later
            // puts the connection at the back of the queue, behind the others.
            do {
                batch.push_back(Taken{id, &connection, std::move(connection.waiting.front())});
                connection.waiting.pop_front();
            } while (!connection.waiting.empty() && batch.size() < kMaxBatch &&
                     (readers_.empty() || LobbyService::Writes(connection.waiting.front().protocol)));
        }
        lock.unlock();
        // A lone message gets its final answer even on failure. For a larger batch, false means
        // that nothing was stored or answered, so running each message again does not count it
        // twice.
        if (!RunTogether(batch, batch.size() == 1)) {
            log_.Warning("lobby: a batch of " + std::to_string(batch.size()) +
                         " messages failed in storage; running them one by one");
            for (Taken& taken : batch)
                RunTogether(std::span<Taken>(&taken, 1), true);
        }
        batch.clear();
        lock.lock();
        // Goes by ids, not by the batch: a connection with several messages in the batch was
        // scheduled once and may be counted down once.
        for (const uint64_t id : ids) {
            Connection& connection = connections_.at(id);
            connection.scheduled = false;
            --scheduled_;
            Schedule(id, connection);
        }
        if (scheduled_ == 0) {
            idle_cv_.notify_all();
            questions_ready_cv_.notify_all();
        }
    }
    questions_ready_cv_.notify_all();
}

// Runs the messages in one transaction. It returns false only for a failed batch that is not
// `alone`; then no state has changed and no answer has left.
bool LobbyWorker::RunTogether(std::span<Taken> batch, bool alone) {
    // States change for real only once the batch is committed.
    std::unordered_map<uint64_t, LobbyConnectionState> working;
    std::vector<Outcome> outcomes;
    const bool began = writer_storage_->Begin() == StorageStatus::Ok;
    if (!began && !alone) return false;
    bool failed = !began;
    if (!began)
        log_.Error("lobby: storage failed while starting a transaction: " + writer_storage_->LastError());
    for (Taken& taken : batch) {
        if (failed) break;
        // Messages of one connection share a working copy, so a later one sees what an earlier one
        // changed, such as a report id followed by its report when there are no readers.
        auto state = working.find(taken.id);
        if (state == working.end()) state = working.emplace(taken.id, taken.connection->state).first;
        Korvid::CPacket packet(taken.job.message, {});
        packet.pop_protocol_id();
        LobbyReply reply = writer_service_.Handle(state->second, taken.job.protocol, packet);
        if (reply.storage_failed && !alone) {
            failed = true;
            break;
        }
        if (reply.storage_failed) {
            // Alone: the service's own refusal is the answer; nothing of the message is kept.
            writer_storage_->Rollback();
            Answer(taken.id, taken.job.protocol, std::move(reply));
            return true;
        }
        outcomes.push_back(Outcome{taken.id, taken.job.protocol, std::move(reply)});
    }
    // Replies wait in `outcomes` until this succeeds; sent earlier, they could promise a serial or
    // a stored result that a failed commit takes back.
    if (!failed && writer_storage_->Commit() != StorageStatus::Ok) {
        failed = true;
        log_.Error("lobby: storage failed while committing: " + writer_storage_->LastError());
    }
    if (failed) {
        writer_storage_->Rollback();
        Discard(outcomes);
        if (!alone) return false;
        // The one message's writes did not happen: whatever it was going to answer would be untrue. It is
        // still answered, so that the game keeps its report or asks for a serial again.
        Korvid::CPacket packet(batch[0].job.message, {});
        packet.pop_protocol_id();
        Answer(batch[0].id, batch[0].job.protocol,
               LobbyService::StorageFailedAnswer(batch[0].job.protocol, packet));
        return true;
    }
    // Needs no lock, as these connections are still marked scheduled and belong to this thread.
    for (Taken& taken : batch)
        taken.connection->state = working.at(taken.id);
    for (Outcome& outcome : outcomes)
        Answer(outcome.connection, outcome.protocol, std::move(outcome.reply));
    return true;
}

// Gives back the packets of replies that will not be sent; the sink's receiver does the same for
// those that are.
void LobbyWorker::Discard(std::vector<Outcome>& outcomes) {
    for (Outcome& outcome : outcomes) {
        for (auto& packet : outcome.reply.packets)
            Korvid::CPacket::destroy(std::move(packet));
    }
    outcomes.clear();
}

}  // namespace server
