#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/log.h"
#include "net/korvid/AsioConfig.h"
#include "net/korvid/CPacket.h"
#include "protocol/ProtocolExtensions.h"
#include "server/common/ServerTiming.h"
#include "server/match/BattleModel.h"
#include "server/match/MatchHistoryLog.h"
#include "server/match/Roster.h"
#include "server/storage/Storage.h"

namespace server {

class Match;

// What a match needs from the server that runs it.
class MatchHost {
  public:
    virtual ~MatchHost() = default;
    // Sends to a seated player's connection, in order and together; nothing when it has gone.
    virtual void SendToPlayer(uint64_t player_id, std::span<const Korvid::CPacket* const> packets) = 0;
    // Sends to a watcher's connection; false when it has gone or has been dropped for falling behind,
    // and the match then forgets it. A host that takes no watchers has none to reach.
    virtual bool SendToWatcher(uint64_t /*watcher_id*/, std::span<const Korvid::CPacket* const> /*packets*/) {
        return false;
    }
    // Sends the same packets, taken over, to each of the watchers; returns those found gone at once,
    // which the match then forgets. A host that writes on another thread returns none and tells the
    // match of those it drops later (Match::StopWatching). By default each goes through SendToWatcher.
    virtual std::vector<uint64_t> SendToWatchers(Match& match, std::span<const uint64_t> watchers,
                                                 std::vector<std::shared_ptr<Korvid::CPacket>> packets);
    // Sends a watcher the match has taken its welcome (WATCH_RESULT and the history so far, given as
    // history::Encode writes it); false when it has gone at once. A host that writes on another thread
    // builds the messages there and returns true. By default it goes through SendToWatcher.
    virtual bool WelcomeWatcher(Match& match, uint64_t watcher_id, std::string history);
    // The match has let these watchers go (after WATCH_END): it needs no word of their leaving.
    virtual void ReleaseWatchers(Match& /*match*/, std::span<const uint64_t> /*watchers*/) {}
    // The match's watchers came or went (the lobby refuses watchers past the cap by this count).
    virtual void WatchersChanged(Match& /*match*/) {}
    // The match is over (its record is already handed to Record): its players are free again.
    virtual void MatchFinished(Match& match) = 0;
    // Stores the match's record; once it is committed, the host calls the match's RecordStored on the
    // match's thread.
    virtual void Record(Match& match, MatchRecord record) = 0;
    virtual base::Log& log() = 0;
    virtual const ServerTiming& timing() const = 0;
    virtual asio::io_context& io_context() = 0;
};

struct MatchSeat {
    uint64_t player_id = 0;
    std::string name;
    int32_t serial = 0;
    uint8_t rank_image = 0;
    Roster roster;
    // Lets a new connection take the seat back (a secret: never logged).
    std::string token;
};

// One online match refereed by the server: the battle model, the order and timing of what both players
// receive, the turn timer, the end of the match and its record. Runs on the match server's network
// thread. Every message is written to both players in the same order; a write that must not reach a
// device while it still shows the previous action is held until that action has played out there.
class Match : public std::enable_shared_from_this<Match> {
  public:
    static constexpr int kTimeOutsToLose = 3;
    // Changes of the watcher count within this time reach the players as one note.
    static constexpr std::chrono::milliseconds kWatcherNoteDelay{250};
    // What the watchers are due within this time reaches each of them in one write: a watcher sees the
    // match a moment later than the players, and costs the server a fraction of the writes.
    static constexpr std::chrono::milliseconds kWatcherDelay{200};

    Match(MatchHost& host, uint64_t id, std::array<MatchSeat, 2> seats, bool friendly,
          std::vector<size_t> opening_order);
    ~Match();

    // Tells both players their opponent and sends the opening turn list.
    void Begin();

    uint64_t id() const { return id_; }
    bool over() const { return phase_ == Phase::Over; }
    const std::array<MatchSeat, 2>& seats() const { return seats_; }
    const BattleModel& model() const { return model_; }

    // A message of the player in `seat` (0 or 1), its fields already read; each answers why it was
    // refused, or nothing when it was taken.
    std::string OnMove(uint8_t seat, uint8_t skill, uint8_t team, uint8_t floor);
    std::string OnSkip(uint8_t seat);
    std::string OnBuy(uint8_t seat, uint8_t item);
    std::string OnDeathReport(uint8_t seat, uint8_t team, uint8_t floor);
    std::string OnExit(uint8_t seat);
    // The connection of the player in `seat` dropped: within the rejoin grace the seat waits for them,
    // otherwise the other player wins.
    void OnDisconnected(uint8_t seat);
    // Whether the seat waits for its player to come back.
    bool seat_empty(uint8_t seat) const { return phase_ == Phase::Playing && !connected_[seat]; }
    // The connection `player_id` takes the empty seat back: it gets the match's history and plays on.
    void Rejoin(uint8_t seat, uint64_t player_id);
    // The connection `watcher_id` watches from now on: it gets the history so far, then every step as
    // player 0 gets it, after the players.
    void Watch(uint64_t watcher_id);
    // The watcher's connection has closed.
    void StopWatching(uint64_t watcher_id);
    std::size_t watchers() const { return watchers_.size(); }
    // The server stops: the match ends without a winner (or with the one the referee has already seen).
    void Abort();
    // The record (and the rank points it moves) is on disk: what ends the match on the devices, held
    // back until now, goes out.
    void RecordStored();
    bool awaiting_record() const { return awaiting_record_; }
    // Every step sent so far, in order (the stored history also holds the closing steps held back).
    const history::MatchHistory& history() const { return history_.history(); }

  private:
    enum class Phase { Playing, Ending, Over };

    struct Batch {
        std::vector<std::array<std::shared_ptr<Korvid::CPacket>, 2>> packets;
        Clock::duration action{};  // how long what this batch starts takes to play out
        std::function<void(Clock::time_point sent)> on_sent;
        // What the batch tells the players, for the match's history.
        std::vector<history::Step> steps;
        // Who gets it first: the player whose message it answers waits for it.
        uint8_t first_seat = 0;
    };

    struct Death {
        size_t hero = 0;
        Clock::time_point due{};
        bool reported[2] = {false, false};
        bool checked = false;
    };

    void Queue(Batch batch);
    // Returns every packet still held back to the pool.
    void DropPending();
    void Flush();
    void ArmTurnDeadline(Clock::time_point turn_start);
    // Every arming and cancelling of the deadline goes through these two: a wait that had already
    // expired when the deadline moved still completes without an error, and must not act.
    void ArmDeadline(Clock::time_point at);
    void CancelDeadline();
    void OnDeadline();
    void TimeOut(uint8_t seat, const char* how);
    void SendFinal();
    // The player in `seat` is gone for good: the other one wins.
    void Left(uint8_t seat);
    void OnGraceOver(uint8_t seat);
    void TellSeat(uint8_t seat, bool empty);
    void CheckReports(Clock::time_point now);
    // Decides the match and hands its record over; `last` (what tells the players the end) goes out
    // once the record is stored.
    void Finish(std::optional<uint8_t> winner, MatchEnd end, Batch last);
    void Finish(std::optional<uint8_t> winner, MatchEnd end);
    // To both players at once; the watchers' share (player 0's packets) joins their backlog.
    void SendBatch(Batch& batch);
    // Sends the backlog to every watcher, each in one write, and forgets those the host dropped.
    void FlushWatchers();
    void WatchersChanged();
    void TellWatcherCount();
    // Tells the watchers the match is over for them and lets them go.
    void EndWatching(protocol_ext::WatchEnd how);
    std::string Describe(uint8_t seat) const;

    MatchHost& host_;
    uint64_t id_;
    std::array<MatchSeat, 2> seats_;
    bool friendly_;
    BattleModel model_;
    std::vector<size_t> opening_order_;
    Phase phase_ = Phase::Playing;
    bool awaiting_record_ = false;
    bool connected_[2] = {true, true};
    int time_outs_in_a_row_[2] = {0, 0};
    int rounds_ = 0;
    std::vector<Death> deaths_;
    std::deque<Batch> pending_;
    Clock::time_point hold_until_{};
    // When the acting hero's turn can have begun on the devices: once the list that starts it has been
    // sent and the action before it has played out there.
    Clock::time_point turn_open_at_{};
    Clock::time_point started_;
    int64_t started_unix_ms_ = 0;
    MatchHistoryLog history_;
    asio::steady_timer flush_timer_;
    asio::steady_timer deadline_timer_;
    // Which arming of the deadline is the current one.
    uint64_t deadline_serial_ = 0;
    std::array<asio::steady_timer, 2> grace_timers_;
    std::array<Clock::time_point, 2> away_until_{};
    // Connection ids of the watchers, in the order they came.
    std::vector<uint64_t> watchers_;
    // What every watcher of now is due, in order; sent within kWatcherDelay.
    std::vector<std::shared_ptr<Korvid::CPacket>> watcher_backlog_;
    asio::steady_timer watcher_flush_timer_;
    std::size_t told_watchers_ = 0;
    bool watcher_note_armed_ = false;
    asio::steady_timer watcher_note_timer_;
};

}  // namespace server
