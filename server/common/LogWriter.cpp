#include "server/common/LogWriter.h"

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
    bool was_empty = false;
    {
        std::lock_guard lock(mutex_);
        was_empty = queue_.empty();
        queue_.push_back({now, level, std::string(message)});
        ++queued_;
    }
    // The writer is asleep only when it found nothing to do.
    if (was_empty) wake_.notify_one();
}

void LogWriter::Flush() {
    std::unique_lock lock(mutex_);
    const uint64_t wanted = queued_;
    written_.wait(lock, [&] { return done_ >= wanted; });
}

void LogWriter::Run() {
    std::vector<Entry> batch;
    std::string text;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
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
    }
}

}  // namespace server
