#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/log.h"
#include "net/korvid/AsioConfig.h"
#include "server/common/ConnectionHub.h"
#include "server/common/PostGate.h"
#include "server/common/ServerTiming.h"
#include "server/match/Match.h"
#include "server/match/RunningMatches.h"
#include "server/match/SeatTokens.h"
#include "server/match/WatchLane.h"
#include "server/storage/MatchRecorder.h"

namespace Korvid {
class CNetworkService;
}

namespace server {

// "connection 7 (Ari, 1234)", for log lines about a player past the version check.
std::string PlayerText(const Session& session, std::string_view name, int32_t serial);
// Writes a refusal of a message of that player to the log (within its address's share).
void RefusePlayer(Session& session, const std::string& who, int16_t protocol, const std::string& reason);

// Whether the message is one a player sends during a match (a move, a skip, a purchase, a death report,
// leaving).
bool IsMatchMessage(int16_t protocol);

// The fields of a match message; each message fills those it has.
struct MatchMessage {
    uint8_t first = 0;
    uint8_t second = 0;
    uint8_t third = 0;
};
// Reads a match message's fields, all of them and nothing after them; false when they do not fit.
bool ReadMatchMessage(int16_t protocol, Korvid::CPacket& packet, MatchMessage& message);

// One network thread of the match server and the matches handed to it. A match and the connections of
// both its players live on one lane, so a match is only ever touched from the lane's thread and needs no
// lock. Every call runs on the lane's thread unless it says otherwise.
class MatchLane : public MatchHost {
  public:
    // How often the lane takes what other threads handed it through its gate.
    static constexpr std::chrono::milliseconds kGatePeriod{5};

    // `service` runs the lane's thread (the hub's own for the first lane); the watchers' connections
    // live on `watch_lanes`, which outlive the lane's work.
    MatchLane(int index, Korvid::CNetworkService& service, ServerTiming timing, MatchRecorder& recorder,
              base::Log& log, SeatTokens& tokens, RunningMatches& running, std::size_t max_watchers,
              const std::vector<std::unique_ptr<WatchLane>>& watch_lanes);
    ~MatchLane() override;
    MatchLane(const MatchLane&) = delete;
    MatchLane& operator=(const MatchLane&) = delete;

    int index() const { return index_; }
    Korvid::CNetworkService& service() { return service_; }
    // Any thread.
    bool on_its_thread();
    // Matches handed over and not yet finished and stored; any thread.
    std::size_t load() const { return load_.load(std::memory_order_relaxed); }

    // From any thread: runs `work` on the lane's thread, at once when called there.
    void Run(std::function<void()> work);
    // From any thread: the match of these two players starts on the lane's thread.
    void Start(uint64_t match_id, std::array<std::shared_ptr<Session>, 2> sessions,
               std::array<MatchSeat, 2> seats, bool friendly, std::vector<size_t> opening_order);
    // From any thread: the connection, already handed to this lane, takes the seat `seat` names back;
    // a seat whose match is over or whose player is still connected is refused and the connection
    // closed.
    void Rejoin(std::shared_ptr<Session> session, std::string who, SeatTokens::Seat seat);
    // A connection, already handed to its match's watch lane, that asks to watch a match of this lane.
    struct NewWatcher {
        std::shared_ptr<Session> session;
        std::string who;
        uint64_t match_id = 0;
    };
    // From any thread: each connection watches its match; one whose match is over or full by now is
    // refused and its connection closed. They reach the lane's thread together, with any other notes
    // waiting there (the watch lanes' and the recorder's).
    void Watch(std::vector<NewWatcher> watchers);
    // On this lane's thread: whether `seat`'s match is running with that seat empty.
    bool SeatWaiting(const SeatTokens::Seat& seat) const;
    // A match message of a connection handed to this lane.
    void OnMatchMessage(Session& session, int16_t protocol, Korvid::CPacket& packet);
    // A connection handed to this lane has closed.
    void OnClosed(Session& session);
    // From another thread: ends every running match (recorded as stopped) and waits until that is done.
    void AbortAll();
    // From any thread: record completions arriving later are dropped.
    void CloseGate() { post_gate_->Close(); }

    void SendToPlayer(uint64_t player_id, std::span<const Korvid::CPacket* const> packets) override;
    // Posts the packets, in one buffer all share, to the match's watch lane: nothing here writes to a
    // watcher.
    std::vector<uint64_t> SendToWatchers(Match& match, std::span<const uint64_t> watchers,
                                         std::vector<std::shared_ptr<Korvid::CPacket>> packets) override;
    // Posts the history's bytes to the watch lane, which builds the messages.
    bool WelcomeWatcher(Match& match, uint64_t watcher_id, std::string history) override;
    void ReleaseWatchers(Match& match, std::span<const uint64_t> watchers) override;
    void WatchersChanged(Match& match) override;
    void MatchFinished(Match& match) override;
    void Record(Match& match, MatchRecord record) override;
    base::Log& log() override { return log_; }
    const ServerTiming& timing() const override { return timing_; }
    asio::io_context& io_context() override;

  private:
    struct Player {
        std::shared_ptr<Session> session;
        std::string who;
        std::shared_ptr<Match> match;
        uint8_t seat = 0;
        bool done = false;
        // At match start: the seat token, which leaves in the same write as the opening list.
        std::shared_ptr<Korvid::CPacket> seat_token;
    };

    void Abort();
    void OnRecordStored(uint64_t match_id);
    // Takes what waits at the gate now and again every kGatePeriod.
    void ArmGate();
    void Watch(std::shared_ptr<Session> session, std::string who, uint64_t match_id);

    int index_;
    Korvid::CNetworkService& service_;
    ServerTiming timing_;
    MatchRecorder& recorder_;
    base::Log& log_;
    SeatTokens& tokens_;
    RunningMatches& running_;
    std::size_t max_watchers_;
    std::atomic<std::size_t> load_{0};
    std::unordered_map<uint64_t, Player> players_;
    std::unordered_map<uint64_t, std::shared_ptr<Match>> matches_;
    const std::vector<std::unique_ptr<WatchLane>>& watch_lanes_;
    // Brings the recorder's completions, the watchers that come and the watch lanes' notes of those
    // that go to the lane's thread; closed before the lane goes.
    std::shared_ptr<PostGate> post_gate_;
    asio::steady_timer gate_timer_;
};

}  // namespace server
