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
#include <vector>

#include "base/log.h"
#include "server/lobby/LobbyService.h"
#include "server/storage/Storage.h"

namespace server {

// Runs the lobby's rules and storage work off the network thread, so that the network thread never
// waits for a query or a sync to disk, and so that no player's question waits for another's sync.
//
// Each connection's messages run one at a time, in the order they were submitted: its replies leave in
// the order of its messages, and a reply proves that every earlier write of that connection is stored.
// Between connections there are two lanes. Writes go to one writer thread, which runs the writes of all
// waiting connections in one transaction (one sync to disk for a whole flood of reports) and hands their
// replies over only once it is committed; a batch that fails is rolled back and run again message by
// message, so one failing write takes no other with it. Questions go to reader threads, each with a
// storage connection of its own, and never wait for a commit. Without readers, the writer answers
// questions too.
class LobbyWorker {
  public:
    // Called on a worker thread with each message's reply or refusal; one connection's calls come one
    // after the other, in submission order. A message that needs no answer (an accepted result report)
    // gives none.
    using ReplySink = std::function<void(uint64_t connection, int16_t protocol, LobbyReply reply)>;

    // Most messages in one transaction.
    static constexpr std::size_t kMaxBatch = 256;
    // Most messages of one connection waiting for their turn: a game waits for its answers, so a
    // connection past this is not one, and its backlog would only grow while the disk is slow.
    static constexpr std::size_t kMaxWaiting = 64;

    LobbyWorker(std::unique_ptr<Storage> writer, std::vector<std::unique_ptr<Storage>> readers,
                base::Log& log, ReplySink sink, LobbyService::SerialSource serials = {},
                LobbyRules rules = {});
    ~LobbyWorker();
    LobbyWorker(const LobbyWorker&) = delete;
    LobbyWorker& operator=(const LobbyWorker&) = delete;

    // From any thread. `message` is the whole received message (size field included); it is copied.
    // False, with nothing queued, when the connection already has kMaxWaiting messages waiting.
    // `address`, the connection's remote address, counts for the rules' per-address budgets.
    bool Submit(uint64_t connection, int16_t protocol, std::span<const uint8_t> message,
                const asio::ip::address& address = {});
    // The connection has gone: its questions still waiting are dropped, its writes still run, and then
    // its state is forgotten.
    void Closed(uint64_t connection);
    // Runs everything still waiting (bar the dropped questions), then stops the threads. Later
    // submissions are logged and ignored. Idempotent.
    void Stop();
    // Blocks until everything submitted before the call has run.
    void Flush();

  private:
    struct Job {
        int16_t protocol = 0;
        std::vector<uint8_t> message;
    };
    struct Connection {
        std::deque<Job> waiting;
        // A lane holds or runs its first waiting message; nothing else of it may start meanwhile.
        bool scheduled = false;
        bool gone = false;
        // Touched only by the lane that runs the connection's message.
        LobbyConnectionState state;
    };
    // A message taken for a lane, with the connection it belongs to.
    struct Taken {
        uint64_t id;
        Connection* connection;
        Job job;
    };
    struct Outcome {
        uint64_t connection;
        int16_t protocol;
        LobbyReply reply;
    };
    // One reader thread's rules on its own storage.
    struct Reader {
        std::unique_ptr<Storage> storage;
        std::unique_ptr<LobbyService> service;
        std::thread thread;
    };

    // With the lock held: hands the connection's next message to its lane, or forgets the connection
    // when it has gone and nothing of it is left.
    void Schedule(uint64_t id, Connection& connection);
    bool Finished() const { return stopping_ && scheduled_ == 0; }
    void RunWriter();
    void RunReader(Reader& reader);
    // Runs the taken writes in one transaction; false (everything undone) when the storage failed,
    // unless `alone`, when the one message's failure is its answer.
    bool RunTogether(std::span<Taken> batch, bool alone);
    void Answer(uint64_t id, int16_t protocol, LobbyReply reply);
    static void Discard(std::vector<Outcome>& outcomes);

    std::unique_ptr<Storage> writer_storage_;
    base::Log& log_;
    ReplySink sink_;
    LobbyService writer_service_;

    mutable std::mutex mutex_;
    std::condition_variable writes_ready_cv_;
    std::condition_variable questions_ready_cv_;
    std::condition_variable idle_cv_;
    // Elements keep their address while the map grows, so lanes hold them by pointer.
    std::unordered_map<uint64_t, Connection> connections_;
    std::deque<uint64_t> writes_ready_;
    std::deque<uint64_t> questions_ready_;
    std::size_t scheduled_ = 0;
    bool stopping_ = false;

    // Last members: their threads run on everything above.
    std::vector<Reader> readers_;
    std::thread writer_thread_;
};

}  // namespace server
