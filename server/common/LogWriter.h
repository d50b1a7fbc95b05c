#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/log.h"

namespace server {

// A log sink that writes lines to a file (stderr for the servers) on a thread of its own, so that no
// network thread waits for the terminal or a pipe. Each line keeps the time it was logged at and the
// order lines were logged in; whatever is queued is written before the sink goes. Lines reach the file
// at most a moment (kGathering) after they were logged, at once for Flush.
class LogWriter : public base::LogSink {
  public:
    explicit LogWriter(std::FILE* out = stderr);
    ~LogWriter() override;
    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;

    void Write(base::LogLevel level, std::string_view message) override;
    // Blocks until every line logged before the call is written.
    void Flush();

  private:
    // How long the writer gathers lines after each write, at most.
    static constexpr std::chrono::milliseconds kGathering{20};

    struct Entry {
        std::chrono::system_clock::time_point when;
        base::LogLevel level;
        std::string message;
    };

    void Run();

    std::FILE* out_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::vector<Entry> queue_;
    uint64_t queued_ = 0;
    uint64_t done_ = 0;
    bool stopping_ = false;
    // The writer waits for lines (rather than gathering them), and callers of Flush wait for it.
    bool idle_ = false;
    int flushes_waiting_ = 0;
    std::thread thread_;
};

}  // namespace server
