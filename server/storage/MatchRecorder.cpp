/*
 * Passes finished matches from the calling threads to one writer thread through a mutex-guarded
 * queue. Record appends and wakes the writer, which takes the whole queue as one batch and writes
 * it with the lock released. Stop sets a flag and joins the thread, while Flush waits until the
 * queue is empty and no batch is being written.
 */
#include "server/storage/MatchRecorder.h"

#include <string>
#include <utility>

namespace server {

// thread_ is declared last, so the mutex, conditions and flags exist before Run starts using them.
MatchRecorder::MatchRecorder(std::unique_ptr<Storage> storage, engine::Log& log)
    : storage_(std::move(storage)), log_(log), thread_([this] { Run(); }) {}

MatchRecorder::~MatchRecorder() {
    Stop();
}

void MatchRecorder::Record(MatchRecord match) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            log_.Error("match record arrived after the recorder stopped; not stored: " + match.name[0] +
                       " vs " + match.name[1]);
            return;
        }
        queue_.push_back(std::move(match));
    }
    wake_.notify_one();
}

void MatchRecorder::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void MatchRecorder::Flush() {
    std::unique_lock lock(mutex_);
    drained_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

std::size_t MatchRecorder::stored() const {
    std::lock_guard lock(mutex_);
    return stored_;
}

std::size_t MatchRecorder::lost() const {
    std::lock_guard lock(mutex_);
    return lost_;
}

void MatchRecorder::Run() {
    std::vector<MatchRecord> batch;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Stopping alone does not end the loop: records still queued go through another batch
        // first.
        if (queue_.empty() && stopping_) break;
        batch.swap(queue_);
        // Set under the same lock as the swap; otherwise Flush could see an empty queue while the
        // batch is still unwritten.
        writing_ = true;
        lock.unlock();
        Write(batch);
        batch.clear();
        lock.lock();
        writing_ = false;
        drained_.notify_all();
    }
    drained_.notify_all();
}

void MatchRecorder::Write(std::vector<MatchRecord>& batch) {
    const StorageStatus status = storage_->RecordMatches(batch);
    std::lock_guard lock(mutex_);
    if (status == StorageStatus::Ok) {
        stored_ += batch.size();
        return;
    }
    // The batch is one transaction, so a failure loses all of its records, not just one.
    lost_ += batch.size();
    const std::string reason = storage_->LastError();
    for (const MatchRecord& match : batch) {
        log_.Error("could not store the match " + match.name[0] + " (" + std::to_string(match.serial[0]) +
                   ") vs " + match.name[1] + " (" + std::to_string(match.serial[1]) + "), winner " +
                   std::to_string(match.winner + 1) + ", " + MatchEndName(match.end) + ", " +
                   std::to_string(match.rounds) + " rounds, " + std::to_string(match.duration_ms) +
                   " ms: " + reason);
    }
}

}  // namespace server
