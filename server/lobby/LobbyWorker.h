#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/log.h"
#include "server/lobby/LobbyService.h"
#include "server/storage/Storage.h"

namespace server {

// Runs the lobby's rules and storage work on a thread of its own, so that the network thread never
// waits for a query or a sync to disk.
//
// Messages run in the order they were submitted, so one connection's replies leave in the order of its
// messages and a reply proves that every earlier write of that connection is stored. The messages
// waiting together run in one transaction (one sync to disk for a whole flood of writes), and their
// replies are handed over only once it is committed. When a batch fails, it is rolled back and its
// messages run again one by one, so one failing write does not take the others with it.
class LobbyWorker {
  public:
    // Called on the worker thread with each message's reply or refusal, in submission order. Messages
    // that need no answer (an accepted result report) give none.
    using ReplySink = std::function<void(uint64_t connection, int16_t protocol, LobbyReply reply)>;

    // Most messages run in one transaction.
    static constexpr std::size_t kMaxBatch = 64;

    LobbyWorker(std::unique_ptr<Storage> storage, engine::Log& log, ReplySink sink,
                LobbyService::SerialSource serials = {});
    ~LobbyWorker();
    LobbyWorker(const LobbyWorker&) = delete;
    LobbyWorker& operator=(const LobbyWorker&) = delete;

    // From any thread. `message` is the whole received message (size field included); it is copied.
    void Submit(uint64_t connection, int16_t protocol, std::span<const uint8_t> message);
    // The connection has gone: its questions still queued are dropped, its writes still run, and then
    // its state is forgotten.
    void Closed(uint64_t connection);
    // Runs everything still queued (bar the dropped questions), then stops the thread. Later submissions
    // are logged and ignored. Idempotent.
    void Stop();
    // Blocks until everything submitted before the call has run.
    void Flush();

  private:
    struct Job {
        uint64_t connection = 0;
        int16_t protocol = 0;
        std::vector<uint8_t> message;
        bool closed = false;  // the connection's closing notice, not a message
    };
    struct Outcome {
        uint64_t connection;
        int16_t protocol;
        LobbyReply reply;
    };

    void Run();
    void RunBatch(std::vector<Job>& batch);
    // Runs the messages in one transaction; false (everything undone) when the storage failed, unless
    // `alone`, when the one message's failure is its answer.
    bool RunTogether(std::span<const Job> jobs, bool alone);
    static void Discard(std::vector<Outcome>& outcomes);

    std::unique_ptr<Storage> storage_;
    engine::Log& log_;
    ReplySink sink_;
    LobbyService service_;
    // Worker thread only.
    std::unordered_map<uint64_t, LobbyConnectionState> states_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable drained_;
    std::deque<Job> queue_;
    std::unordered_set<uint64_t> gone_;
    bool stopping_ = false;
    bool busy_ = false;
    // Last member: it runs on everything above.
    std::thread thread_;
};

}  // namespace server
