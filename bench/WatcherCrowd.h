#pragma once

#include <sched.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "net/korvid/AsioConfig.h"

namespace bench {

// Watchers of a running match server: each connection passes the version check, takes a random match
// from the lobby's list of players, watches it to its end (reading every step) and then watches another;
// refused (the match is full or over), it tries another from the next list. They connect from
// 127.1.0.0, 127.1.0.1 ... (60 per address), apart from the simulated players. With `cpus` its threads
// keep to those CPUs, so that reading what the watchers get does not take the players' or the server's.
class WatcherCrowd {
  public:
    WatcherCrowd(uint16_t port, int count, int threads, const cpu_set_t* cpus = nullptr);
    ~WatcherCrowd();
    WatcherCrowd(const WatcherCrowd&) = delete;
    WatcherCrowd& operator=(const WatcherCrowd&) = delete;

    // Connections watching a match now.
    int64_t watching() const { return watching_.load(); }
    // Steps (turn lists, echoes, purchases) the watchers have received.
    int64_t steps() const { return steps_.load(); }
    // Connections the server closed while watching.
    int64_t dropped() const { return dropped_.load(); }

  private:
    class Watcher;
    friend class Watcher;

    std::atomic<int64_t> watching_{0};
    std::atomic<int64_t> steps_{0};
    std::atomic<int64_t> dropped_{0};
    std::atomic<bool> running_{true};
    uint16_t port_;
    std::vector<std::unique_ptr<asio::io_context>> contexts_;
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> guards_;
    std::vector<std::thread> threads_;
};

}  // namespace bench
