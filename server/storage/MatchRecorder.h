#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "base/log.h"
#include "server/storage/Storage.h"

namespace server {

// Stores finished matches (and the rank points they move) on a thread of its own, so that a match thread
// never waits for the disk. Records queued together are written in one transaction. A batch that cannot
// be written (a full disk, a locked file) is kept and tried again every `retry_interval` until it is
// stored; Stop() makes one last attempt and logs every record it still could not store, so nothing
// vanishes silently.
class MatchRecorder {
  public:
    // Runs on the recorder's thread: true once the record is committed, false when the recorder stopped
    // without having stored it.
    using Done = std::function<void(bool stored)>;

    MatchRecorder(std::unique_ptr<Storage> storage, base::Log& log,
                  std::chrono::milliseconds retry_interval = std::chrono::seconds(1));
    ~MatchRecorder();
    MatchRecorder(const MatchRecorder&) = delete;
    MatchRecorder& operator=(const MatchRecorder&) = delete;

    // Safe from any thread. After Stop() the record is refused at once (done(false)).
    void Record(MatchRecord match, Done done = {});
    void Stop();

    // Matches written, given up at Stop(), and waiting for another attempt.
    std::size_t stored() const;
    std::size_t lost() const;
    std::size_t waiting() const;
    // Blocks until every record queued before the call has been tried at least once.
    void Flush();

  private:
    struct Entry {
        MatchRecord match;
        Done done;
    };

    void Run();
    // Writes `batch`; what fails stays in it. Called without the lock.
    void Write(std::vector<Entry>& batch, bool last_attempt);

    std::unique_ptr<Storage> storage_;
    base::Log& log_;
    std::chrono::milliseconds retry_interval_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable drained_;
    std::vector<Entry> queue_;
    std::size_t retrying_ = 0;
    bool stopping_ = false;
    bool writing_ = false;
    std::size_t stored_ = 0;
    std::size_t lost_ = 0;
    std::thread thread_;
};

}  // namespace server
