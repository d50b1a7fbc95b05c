#include "server/storage/MatchRecorder.h"

#include <string>
#include <utility>

#include "server/common/ThreadRole.h"

namespace server {
namespace {

std::string Describe(const MatchRecord& match) {
    return match.name[0] + " (" + std::to_string(match.serial[0]) + ") vs " + match.name[1] + " (" +
           std::to_string(match.serial[1]) + "), winner " + std::to_string(match.winner + 1) + ", " +
           MatchEndName(match.end) + ", " + std::to_string(match.rounds) + " rounds, " +
           std::to_string(match.duration_ms) + " ms";
}

}  // namespace

MatchRecorder::MatchRecorder(std::unique_ptr<Storage> storage, base::Log& log,
                             std::chrono::milliseconds retry_interval)
    : storage_(std::move(storage)), log_(log), retry_interval_(retry_interval), thread_([this] { Run(); }) {}

MatchRecorder::~MatchRecorder() {
    Stop();
}

void MatchRecorder::Record(MatchRecord match, Done done) {
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            queue_.push_back({std::move(match), std::move(done)});
            wake_.notify_one();
            return;
        }
    }
    log_.Error("match record arrived after the recorder stopped; not stored: " + match.name[0] + " vs " +
               match.name[1]);
    if (done) done(false);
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
    drained_.wait(lock, [this] { return queue_.size() == retrying_ && !writing_; });
}

std::size_t MatchRecorder::stored() const {
    std::lock_guard lock(mutex_);
    return stored_;
}

std::size_t MatchRecorder::lost() const {
    std::lock_guard lock(mutex_);
    return lost_;
}

std::size_t MatchRecorder::waiting() const {
    std::lock_guard lock(mutex_);
    return retrying_;
}

void MatchRecorder::Run() {
    NameThisThread("recorder");
    // A record may wait a moment for its core; the moves of running matches may not.
    ScheduleInBackground();
    std::vector<Entry> batch;
    std::unique_lock lock(mutex_);
    for (;;) {
        // Records that failed wait for the retry interval; new ones go at once, together with them.
        if (retrying_ == 0) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        } else {
            wake_.wait_for(lock, retry_interval_, [this] { return stopping_ || queue_.size() > retrying_; });
        }
        if (queue_.empty() && stopping_) break;
        batch.swap(queue_);
        const bool last_attempt = stopping_;
        writing_ = true;
        lock.unlock();
        Write(batch, last_attempt);
        lock.lock();
        writing_ = false;
        // What failed goes back in front of anything queued meanwhile, in its order.
        retrying_ = batch.size();
        batch.insert(batch.end(), std::make_move_iterator(queue_.begin()),
                     std::make_move_iterator(queue_.end()));
        queue_.swap(batch);
        batch.clear();
        drained_.notify_all();
    }
    drained_.notify_all();
}

void MatchRecorder::Write(std::vector<Entry>& batch, bool last_attempt) {
    std::vector<MatchRecord> records;
    records.reserve(batch.size());
    for (const Entry& entry : batch)
        records.push_back(entry.match);
    const StorageStatus status = storage_->RecordMatches(records);
    if (status == StorageStatus::Ok) {
        {
            std::lock_guard lock(mutex_);
            stored_ += batch.size();
        }
        for (Entry& entry : batch)
            if (entry.done) entry.done(true);
        batch.clear();
        return;
    }
    const std::string reason = storage_->LastError();
    if (!last_attempt) {
        log_.Error("could not store " + std::to_string(batch.size()) +
                   " finished match(es) yet, trying again in " + std::to_string(retry_interval_.count()) +
                   " ms: " + reason);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        lost_ += batch.size();
    }
    for (Entry& entry : batch) {
        log_.Error("could not store the match " + Describe(entry.match) + ": " + reason);
        if (entry.done) entry.done(false);
    }
    batch.clear();
}

}  // namespace server
