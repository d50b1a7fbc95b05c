#include "server/lobby/LobbyWorker.h"

#include <utility>

#include "net/korvid/CPacket.h"
#include "server/common/MessageReader.h"

namespace server {

LobbyWorker::LobbyWorker(std::unique_ptr<Storage> storage, engine::Log& log, ReplySink sink,
                         LobbyService::SerialSource serials)
    : storage_(std::move(storage)),
      log_(log),
      sink_(std::move(sink)),
      service_(*storage_, log, std::move(serials)),
      thread_([this] { Run(); }) {}

LobbyWorker::~LobbyWorker() {
    Stop();
}

void LobbyWorker::Submit(uint64_t connection, int16_t protocol, std::span<const uint8_t> message) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            log_.Error("lobby: " + ProtocolName(protocol) + " from connection " + std::to_string(connection) +
                       " arrived after the storage worker stopped; not handled");
            return;
        }
        queue_.push_back(
            Job{connection, protocol, std::vector<uint8_t>(message.begin(), message.end()), false});
    }
    wake_.notify_one();
}

void LobbyWorker::Closed(uint64_t connection) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        gone_.insert(connection);
        queue_.push_back(Job{connection, 0, {}, true});
    }
    wake_.notify_one();
}

void LobbyWorker::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void LobbyWorker::Flush() {
    std::unique_lock lock(mutex_);
    drained_.wait(lock, [this] { return (queue_.empty() && !busy_) || !thread_.joinable(); });
}

void LobbyWorker::Run() {
    std::vector<Job> batch;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty() && stopping_) break;
        std::size_t messages = 0;
        while (!queue_.empty() && messages < kMaxBatch) {
            Job job = std::move(queue_.front());
            queue_.pop_front();
            if (job.closed) {
                gone_.erase(job.connection);
            } else if (gone_.contains(job.connection) && LobbyService::MattersOnlyToItsSender(job.protocol)) {
                continue;  // nobody waits for this answer any more
            } else {
                ++messages;
            }
            batch.push_back(std::move(job));
        }
        busy_ = true;
        lock.unlock();
        RunBatch(batch);
        batch.clear();
        lock.lock();
        busy_ = false;
        drained_.notify_all();
    }
    busy_ = false;
    drained_.notify_all();
}

void LobbyWorker::RunBatch(std::vector<Job>& batch) {
    if (!RunTogether(batch, batch.size() == 1)) {
        log_.Warning("lobby: a batch of " + std::to_string(batch.size()) +
                     " messages failed in storage; running them one by one");
        for (const Job& job : batch)
            RunTogether(std::span<const Job>(&job, 1), true);
    }
    // A connection's closing notice follows all its messages, so its state can go now.
    for (const Job& job : batch) {
        if (job.closed) states_.erase(job.connection);
    }
}

bool LobbyWorker::RunTogether(std::span<const Job> jobs, bool alone) {
    std::unordered_map<uint64_t, LobbyConnectionState> working;
    std::vector<Outcome> outcomes;
    const bool began = storage_->Begin() == StorageStatus::Ok;
    if (!began && !alone) return false;
    bool failed = !began;
    if (!began) log_.Error("lobby: storage failed while starting a transaction: " + storage_->LastError());
    for (const Job& job : jobs) {
        if (job.closed || failed) continue;
        auto state = working.find(job.connection);
        if (state == working.end()) state = working.emplace(job.connection, states_[job.connection]).first;
        Korvid::CPacket packet(job.message, {});
        packet.pop_protocol_id();
        LobbyReply reply = service_.Handle(state->second, job.protocol, packet);
        if (reply.storage_failed && !alone) {
            failed = true;
            break;
        }
        if (reply.storage_failed) {
            // Alone: the service's own refusal is the answer; nothing of the message is kept.
            storage_->Rollback();
            sink_(job.connection, job.protocol, std::move(reply));
            return true;
        }
        outcomes.push_back(Outcome{job.connection, job.protocol, std::move(reply)});
    }
    if (!failed && storage_->Commit() != StorageStatus::Ok) {
        failed = true;
        log_.Error("lobby: storage failed while committing: " + storage_->LastError());
    }
    if (failed) {
        storage_->Rollback();
        if (!alone) {
            Discard(outcomes);
            return false;
        }
        // The one message's writes did not happen: whatever it was going to answer would be untrue.
        Discard(outcomes);
        for (const Job& job : jobs) {
            if (job.closed) continue;
            LobbyReply refusal;
            refusal.refused = "storage failed";
            refusal.storage_failed = true;
            outcomes.push_back(Outcome{job.connection, job.protocol, std::move(refusal)});
        }
        working.clear();
    }
    for (auto& [connection, state] : working)
        states_[connection] = state;
    for (Outcome& outcome : outcomes) {
        if (outcome.reply.packets.empty() && outcome.reply.refused.empty()) continue;
        sink_(outcome.connection, outcome.protocol, std::move(outcome.reply));
    }
    return true;
}

void LobbyWorker::Discard(std::vector<Outcome>& outcomes) {
    for (Outcome& outcome : outcomes) {
        for (auto& packet : outcome.reply.packets)
            Korvid::CPacket::destroy(std::move(packet));
    }
    outcomes.clear();
}

}  // namespace server
