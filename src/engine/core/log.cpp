/*
 * Passes each log message that meets the minimum level to the registered sinks, and implements the
 * stderr and in-memory sinks. The Log's mutex guards the threshold and the sink list and stays
 * held while sinks run, so messages of one Log reach its sinks one at a time. CaptureSink has a
 * mutex of its own because readers call it directly, without going through the Log.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void StderrSink::Write(LogLevel level, std::string_view message) {
    std::string line;
    // The longest decoration, "[warning] " plus the newline, takes 11 characters, so the appends
    // need no second allocation.
    line.reserve(message.size() + 12);
    line.append("[").append(LogLevelName(level)).append("] ").append(message).append("\n");
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void CaptureSink::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(mutex_);
    entries_.push_back({level, std::string(message)});
}

std::vector<CaptureSink::Entry> CaptureSink::Entries() const {
    std::lock_guard lock(mutex_);
    // The copy is made under the lock, so the caller can walk it while other threads keep writing.
    return entries_;
}

bool CaptureSink::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int CaptureSink::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    // Counts matching entries, not occurrences within them; an empty text matches every entry.
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.message.find(text) != std::string::npos;
    }));
}

void CaptureSink::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

Log::Log() : Log(LogLevel::Info) {}
Log::Log(LogLevel min_level) : min_level_(min_level) {}

void Log::Write(LogLevel level, std::string_view message) {
    // This mutex is not recursive, so a sink must not call back into the same Log from its Write.
    std::lock_guard lock(mutex_);
    if (level < min_level_) return;
    for (const auto& sink : sinks_)
        sink->Write(level, message);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(mutex_);
    sinks_.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(mutex_);
    // Compares pointers and drops every registration of the sink, even if it was added twice.
    std::erase(sinks_, sink);
}

void Log::ClearSinks() {
    std::lock_guard lock(mutex_);
    sinks_.clear();
}

void Log::SetMinLevel(LogLevel level) {
    std::lock_guard lock(mutex_);
    min_level_ = level;
}

LogLevel Log::MinLevel() const {
    std::lock_guard lock(mutex_);
    return min_level_;
}

}  // namespace engine
