#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/log.h"
#include "net/korvid/AsioConfig.h"
#include "net/korvid/CPacket.h"
#include "server/common/ConnectionHub.h"

namespace Korvid {
class CNetworkService;
}

namespace server {

// Packets every watcher of a match gets alike, built once on the match's thread and never changed
// afterwards: each watcher's write reads the same bytes.
struct WatcherPackets {
    std::vector<std::shared_ptr<Korvid::CPacket>> packets;
    std::vector<const Korvid::CPacket*> views;

    explicit WatcherPackets(std::vector<std::shared_ptr<Korvid::CPacket>> taken);
    ~WatcherPackets();
    WatcherPackets(const WatcherPackets&) = delete;
    WatcherPackets& operator=(const WatcherPackets&) = delete;
};

// One network thread for watchers' connections. Their writes, reads and closing happen here, so a
// crowd of watchers costs the players' thread one post per backlog and never a write. A match posts its
// watchers' share here; the watchers' leaving is told back to the match through `Left`.
class WatchLane {
  public:
    // Packets a watcher may have waiting before it is dropped: it never holds the players up, and
    // what a slow one costs stays bounded.
    static constexpr std::size_t kWatcherQueueLimit = 64;

    // Run on the match's thread when a watcher the match took has gone (closed or dropped).
    using Left = std::function<void(uint64_t match_id, uint64_t watcher_id)>;

    WatchLane(Korvid::CNetworkService& service, base::Log& log);
    WatchLane(const WatchLane&) = delete;
    WatchLane& operator=(const WatchLane&) = delete;

    Korvid::CNetworkService& service() { return service_; }
    // Any thread.
    bool on_its_thread();
    // From any thread: runs `work` on the lane's thread, at once when called there.
    void Run(std::function<void()> work);

    // From any thread: the connection watches match `match_id` from now on (the match names it in its
    // sends below). `left` runs (here) once it has gone or has been dropped.
    void Add(std::shared_ptr<Session> session, std::string who, uint64_t match_id, Left left);
    // From any thread: the watcher gets WATCH_RESULT and `history` (as history::Encode writes it), the
    // messages built here, off the match's thread.
    void Welcome(uint64_t watcher, std::string history);
    // From any thread: the watchers' match has let them go; their leaving is not told to it.
    void Release(std::vector<uint64_t> watchers);
    // From any thread: answers a watch request refused on the match's thread and closes the connection.
    void Refuse(std::shared_ptr<Session> session, std::shared_ptr<const WatcherPackets> answer,
                std::string reason);
    // From any thread: each of the watchers gets `packets` in one write; those gone or too far behind
    // are dropped and their match told so.
    void Send(std::vector<uint64_t> watchers, std::shared_ptr<const WatcherPackets> packets);
    // From another thread: waits until everything posted here before has run.
    void Drain();

    // On this lane's thread, for a connection handed here.
    void OnMatchMessage(Session& session, int16_t protocol);
    void OnClosed(Session& session);

  private:
    struct Watcher {
        std::shared_ptr<Session> session;
        std::string who;
        uint64_t match_id = 0;
        Left left;
    };

    // Writes to one watcher; one gone or too far behind is dropped and its match told, once.
    void Write(Watcher& watcher, const WatcherPackets& packets);

    Korvid::CNetworkService& service_;
    base::Log& log_;
    std::unordered_map<uint64_t, Watcher> watchers_;
};

// Which of `lanes` watch lanes holds a match's watchers: all of them on one, so what the match posts
// there stays in order.
std::size_t WatchLaneIndex(std::size_t lanes, uint64_t match_id);
WatchLane& WatchLaneOf(const std::vector<std::unique_ptr<WatchLane>>& lanes, uint64_t match_id);

}  // namespace server
