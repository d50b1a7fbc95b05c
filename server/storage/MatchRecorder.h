#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "server/storage/Storage.h"

namespace server {

// Stores finished matches on a thread of its own, so that a match thread never waits for the disk.
// Records queued together are written in one transaction. Stop() writes everything still queued before
// it returns; a batch that cannot be written is logged record by record, so nothing vanishes silently.
class MatchRecorder {
  public:
    MatchRecorder(std::unique_ptr<Storage> storage, engine::Log& log);
    ~MatchRecorder();
    MatchRecorder(const MatchRecorder&) = delete;
    MatchRecorder& operator=(const MatchRecorder&) = delete;

    // Safe from any thread; ignored after Stop().
    void Record(MatchRecord match);
    void Stop();

    // Matches written and lost so far.
    std::size_t stored() const;
    std::size_t lost() const;
    // Blocks until every record queued before the call is written or lost.
    void Flush();

  private:
    void Run();
    void Write(std::vector<MatchRecord>& batch);

    std::unique_ptr<Storage> storage_;
    engine::Log& log_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable drained_;
    std::vector<MatchRecord> queue_;
    bool stopping_ = false;
    bool writing_ = false;
    std::size_t stored_ = 0;
    std::size_t lost_ = 0;
    std::thread thread_;
};

}  // namespace server
