#include "server/common/LogWriter.h"

#include "server/common/ThreadRole.h"

namespace server {

LogWriter::LogWriter(std::FILE* out) : out_(out), thread_([this] { Run(); }) {}

LogWriter::~LogWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void LogWriter::Write(base::LogLevel level, std::string_view message) {
    const auto now = std::chrono::system_clock::now();
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        // Only a writer asleep for want of lines is woken; one gathering lines takes this one anyway.
        wake = queue_.empty() && idle_;
        queue_.push_back({now, level, std::string(message)});
        ++queued_;
    }
    if (wake) wake_.notify_one();
}

void LogWriter::Flush() {
    std::unique_lock lock(mutex_);
    const uint64_t wanted = queued_;
    if (done_ >= wanted) return;
    ++flushes_waiting_;
    wake_.notify_one();
    written_.wait(lock, [&] { return done_ >= wanted; });
    --flushes_waiting_;
}

void LogWriter::Run() {
    NameThisThread("log");
    // Lines may wait a moment; a network thread on the same core may not.
    ScheduleInBackground();
    std::vector<Entry> batch;
    std::string text;
    std::unique_lock lock(mutex_);
    for (;;) {
        idle_ = true;
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        idle_ = false;
        if (queue_.empty() && stopping_) return;
        batch.swap(queue_);
        lock.unlock();
        text.clear();
        for (const Entry& entry : batch)
            text += base::LogLine(entry.when, entry.level, entry.message);
        std::fwrite(text.data(), 1, text.size(), out_);
        std::fflush(out_);
        const auto count = batch.size();
        batch.clear();
        lock.lock();
        done_ += count;
        written_.notify_all();
        // Lines logged within a moment go out together: a busy server's network threads then seldom
        // wake this thread, and the terminal gets one write for many lines.
        wake_.wait_for(lock, kGathering, [&] { return stopping_ || flushes_waiting_ > 0; });
    }
}

}  // namespace server
