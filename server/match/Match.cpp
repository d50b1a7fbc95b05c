/*
 * Runs one online match from its first packets to its stored record. Player actions go through the
 * referee model_, which accepts or refuses them; an accepted one becomes a Batch of packets and
 * history steps that Queue and Flush send in order, each waiting until the action before it has
 * played out. Deadlines start from the moment a batch leaves, through its on_sent. Finish is the
 * one way into Phase::Over, and it holds back queued batches until RecordStored is called. Nothing
 * here takes a lock, so calls and timer handlers must not overlap.
 */
#include "server/match/Match.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "battle/rules/TeamRules.h"
#include "heroes/tables/SkillTable.h"
#include "protocol/Messages.h"
#include "server/match/MatchPackets.h"

namespace server {
namespace {

using Korvid::CPacket;

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

std::string Fixed1(double value) {
    const long tenths = std::lround(value * 10);
    return std::to_string(tenths / 10) + "." + std::to_string(std::abs(tenths % 10));
}

// The pointers borrow from `packets`, so they are good only until Release runs.
std::vector<const CPacket*> Views(const std::vector<std::shared_ptr<CPacket>>& packets) {
    std::vector<const CPacket*> out;
    out.reserve(packets.size());
    for (const auto& packet : packets)
        out.push_back(packet.get());
    return out;
}

void Release(std::vector<std::shared_ptr<CPacket>>& packets) {
    for (auto& packet : packets)
        CPacket::destroy(std::move(packet));
    packets.clear();
}

}  // namespace

bool MatchHost::WelcomeWatcher(Match& /*match*/, uint64_t watcher_id, std::string history) {
    std::vector<std::shared_ptr<CPacket>> packets = WatcherWelcome(history);
    const bool reached = SendToWatcher(watcher_id, Views(packets));
    Release(packets);
    return reached;
}

std::vector<uint64_t> MatchHost::SendToWatchers(Match& /*match*/, std::span<const uint64_t> watchers,
                                                std::vector<std::shared_ptr<CPacket>> packets) {
    std::vector<uint64_t> gone;
    const std::vector<const CPacket*> views = Views(packets);
    for (const uint64_t watcher : watchers)
        if (!SendToWatcher(watcher, views)) gone.push_back(watcher);
    Release(packets);
    return gone;
}

// Members are initialised in the order the class declares them, so seats_, started_unix_ms_ and
// started_ must stay declared before model_ and history_, which read them. Durations are measured
// from started_; the system clock only gives the date of the start.
Match::Match(MatchHost& host, uint64_t id, std::array<MatchSeat, 2> seats, bool friendly,
             std::vector<size_t> opening_order)
    : host_(host),
      id_(id),
      seats_(std::move(seats)),
      friendly_(friendly),
      model_(seats_[0].roster, seats_[1].roster),
      opening_order_(std::move(opening_order)),
      started_(Clock::now()),
      started_unix_ms_(std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count()),
      history_(seats_, started_unix_ms_, started_),
      flush_timer_(host.io_context()),
      deadline_timer_(host.io_context()),
      grace_timers_{asio::steady_timer(host.io_context()), asio::steady_timer(host.io_context())},
      watcher_flush_timer_(host.io_context()),
      watcher_note_timer_(host.io_context()) {}

Match::~Match() {
    DropPending();
    Release(watcher_backlog_);
}

// Both seats may hold the same packet, which must then be destroyed once. The comparison comes
// before the first move, since that empties pair[0]. The on_sent of a dropped batch goes with it,
// so it arms no deadline.
void Match::DropPending() {
    for (Batch& batch : pending_) {
        for (auto& pair : batch.packets) {
            const bool shared = pair[0] == pair[1];
            CPacket::destroy(std::move(pair[0]));
            if (!shared) CPacket::destroy(std::move(pair[1]));
        }
    }
    pending_.clear();
}

std::string Match::Describe(uint8_t seat) const {
    return seats_[seat].name + " (" + std::to_string(seats_[seat].serial) + ")";
}

void Match::Begin() {
    host_.log().Info("match " + std::to_string(id_) + " started: " + Describe(0) + " vs " + Describe(1) +
                     (friendly_ ? ", a friend match" : ""));
    Batch batch;
    // Each player gets its own number and the other's profile.
    batch.packets.push_back(
        {RoomConnected(UserNumber(0), seats_[1].name, seats_[1].rank_image, seats_[1].roster),
         RoomConnected(UserNumber(1), seats_[0].name, seats_[0].rank_image, seats_[0].roster)});
    const TurnList opening = model_.Start(opening_order_);
    auto list = TurnListPacket(opening);
    batch.packets.push_back({list, list});
    batch.steps.push_back(MatchHistoryLog::ListStep(opening));
    // Runs only from Flush, while the match exists, so it can hold a bare `this`. The first turn
    // opens with the list, but its deadline also allows for the start banner.
    batch.on_sent = [this](Clock::time_point sent) {
        turn_open_at_ = sent;
        ArmTurnDeadline(sent + host_.timing().StartBanner());
    };
    Queue(std::move(batch));
}

// Flush may send at once, so on_sent can have run before Queue returns: whatever it reads must be
// in place before the call.
void Match::Queue(Batch batch) {
    pending_.push_back(std::move(batch));
    Flush();
}

void Match::SendBatch(Batch& batch) {
    // Each player gets the whole batch in one go: an echo and its turn list leave in the same write.
    for (uint8_t turn = 0; turn < 2; ++turn) {
        // The player named by first_seat is served first: with first_seat 1 the loop visits 0 ^ 1
        // = 1, then 1 ^ 1 = 0.
        const auto seat = static_cast<uint8_t>(turn ^ batch.first_seat);
        if (!connected_[seat]) continue;
        std::vector<const CPacket*> packets;
        packets.reserve(batch.packets.size());
        for (const auto& pair : batch.packets)
            packets.push_back(pair[seat].get());
        host_.SendToPlayer(seats_[seat].player_id, packets);
    }
    if (watchers_.empty()) return;
    // Watchers see the match from player 0's side: they take over its packets.
    for (auto& pair : batch.packets) {
        // A shared packet now belongs to the backlog, so the batch gives up its second reference
        // and Flush does not destroy it. A separate packet for player 1 stays behind for Flush.
        if (pair[1] == pair[0]) pair[1].reset();
        watcher_backlog_.push_back(std::move(pair[0]));
    }
    // The timer is set only by the batch that finds the backlog empty: two packets added to none
    // give 2 > 2, which is false; two more give 4 > 2, and the running timer serves both batches.
    if (watcher_backlog_.size() > batch.packets.size()) return;  // the flush is on its way
    watcher_flush_timer_.expires_after(kWatcherDelay);
    watcher_flush_timer_.async_wait([weak = weak_from_this()](const std::error_code& error) {
        if (auto self = weak.lock(); self && !error) self->FlushWatchers();
    });
}

// Swapping the backlog out first leaves it empty, so the next batch arms the timer again. Watch
// and EndWatching call this ahead of time, which is why the pending wait is cancelled.
void Match::FlushWatchers() {
    if (watcher_backlog_.empty()) return;
    watcher_flush_timer_.cancel();
    std::vector<std::shared_ptr<CPacket>> packets;
    packets.swap(watcher_backlog_);
    const std::vector<uint64_t> gone = host_.SendToWatchers(*this, watchers_, std::move(packets));
    const auto before = watchers_.size();
    std::erase_if(watchers_,
                  [&](uint64_t watcher) { return std::ranges::find(gone, watcher) != gone.end(); });
    if (watchers_.size() != before) WatchersChanged();
}

void Match::Watch(uint64_t watcher_id) {
    // The backlog is for those who watch already: what it holds is in the history the newcomer gets.
    FlushWatchers();
    // The watcher joins only after the history has been sent, so each later batch continues where
    // that history stops. One that cannot be reached is not added.
    if (!host_.WelcomeWatcher(*this, watcher_id, history_.EncodedSoFar())) return;
    watchers_.push_back(watcher_id);
    WatchersChanged();
}

void Match::StopWatching(uint64_t watcher_id) {
    if (std::erase(watchers_, watcher_id) != 0) WatchersChanged();
}

void Match::WatchersChanged() {
    host_.WatchersChanged(*this);
    // Later changes ride on the wait already running, because TellWatcherCount reads the number
    // when the timer fires.
    if (watcher_note_armed_) return;
    watcher_note_armed_ = true;
    // A crowd coming or going at once reaches the players as one note.
    watcher_note_timer_.expires_after(kWatcherNoteDelay);
    watcher_note_timer_.async_wait([weak = weak_from_this()](const std::error_code& error) {
        if (auto self = weak.lock(); self && !error) {
            self->watcher_note_armed_ = false;
            self->TellWatcherCount();
        }
    });
}

// One watcher joining and another leaving within the delay cancel out, and nothing is sent. The
// count is capped at 32767 to fit its field, while told_watchers_ keeps the full number for the
// next comparison.
void Match::TellWatcherCount() {
    if (phase_ == Phase::Over || watchers_.size() == told_watchers_) return;
    told_watchers_ = watchers_.size();
    auto note = protocol::Build(
        protocol::WatcherCount{protocol_ext::kWatcherCountVersion,
                               static_cast<int16_t>(std::min<std::size_t>(told_watchers_, INT16_MAX))});
    const CPacket* packets[] = {note.get()};
    for (uint8_t seat = 0; seat < 2; ++seat)
        if (connected_[seat]) host_.SendToPlayer(seats_[seat].player_id, packets);
    CPacket::destroy(std::move(note));
}

// The end note goes behind whatever the backlog still holds, so watchers get it last. Clearing the
// list makes a second call do nothing.
void Match::EndWatching(protocol_ext::WatchEnd how) {
    if (watchers_.empty()) return;
    watcher_backlog_.push_back(
        protocol::Build(protocol::WatchEnd{protocol_ext::kWatchEndVersion, static_cast<uint8_t>(how)}));
    FlushWatchers();
    // Their leaving, from now on, is no news to the match.
    host_.ReleaseWatchers(*this, watchers_);
    watchers_.clear();
    host_.WatchersChanged(*this);
}

void Match::Flush() {
    // No player learns the result before it is stored: a crash then cannot lose a result they saw.
    while (!pending_.empty() && !awaiting_record_) {
        const auto now = Clock::now();
        if (now < hold_until_) {
            // A new expiry cancels the earlier wait, so several Queue calls during one hold still
            // lead to a single wake-up.
            flush_timer_.expires_at(hold_until_);
            // Held strongly: what is queued goes out even when the match has ended meanwhile.
            flush_timer_.async_wait([self = shared_from_this()](const std::error_code& error) {
                if (!error) self->Flush();
            });
            return;
        }
        Batch batch = std::move(pending_.front());
        pending_.pop_front();
        SendBatch(batch);
        // Steps enter the history only once sent, so a new watcher or a returning player is given
        // nothing that is still queued.
        history_.Sent(batch.steps, now);
        for (auto& pair : batch.packets) {
            const bool shared = pair[0] == pair[1];
            CPacket::destroy(std::move(pair[0]));
            if (!shared) CPacket::destroy(std::move(pair[1]));
        }
        // Only a batch with an action moves the hold: a 3 second action sent at second 10 keeps
        // everything behind it until second 13. The hold is already set when on_sent runs.
        if (batch.action > Clock::duration::zero()) hold_until_ = now + batch.action;
        if (batch.on_sent) batch.on_sent(now);
    }
    // The closing steps are out: the watchers have seen the whole match.
    if (phase_ == Phase::Over && !awaiting_record_ && pending_.empty())
        EndWatching(protocol_ext::WatchEnd::Over);
}

// With a margin of 2 s and a turn of 30 s, the referee waits 32 s from the start of the turn.
// Rejoin takes the margin off again before it reports the time left.
void Match::ArmTurnDeadline(Clock::time_point turn_start) {
    const auto& timing = host_.timing();
    ArmDeadline(turn_start + timing.Margin() + timing.Turn());
}

void Match::ArmDeadline(Clock::time_point at) {
    deadline_timer_.expires_at(at);
    // Cancelling cannot call back a handler that is already queued without an error. The serial
    // covers that case: each arming or cancelling raises it, and a handler carrying an older
    // number does nothing.
    deadline_timer_.async_wait(
        [weak = weak_from_this(), serial = ++deadline_serial_](const std::error_code& error) {
            if (auto self = weak.lock(); self && !error && self->deadline_serial_ == serial)
                self->OnDeadline();
        });
}

void Match::CancelDeadline() {
    ++deadline_serial_;
    deadline_timer_.cancel();
}

// One timer serves two ends: in Phase::Playing it closes a turn, in Phase::Ending it sends the
// final list once the last action has had time to play out.
void Match::OnDeadline() {
    if (phase_ == Phase::Ending) {
        SendFinal();
        return;
    }
    if (phase_ != Phase::Playing) return;
    if (const auto seat = model_.ActingPlayer()) TimeOut(*seat, "its turn ran out");
}

std::string Match::OnMove(uint8_t seat, uint8_t skill, uint8_t /*team*/, uint8_t floor) {
    if (phase_ != Phase::Playing) return phase_ == Phase::Over ? "the match is over" : "the match is ending";
    std::string refused = model_.CheckMove(seat, skill, floor);
    if (!refused.empty()) return refused;

    const auto now = Clock::now();
    CheckReports(now);
    // The next deadline is set when the echo goes out.
    CancelDeadline();
    // Only a move ends the run of missed turns; buying an item does not.
    time_outs_in_a_row_[seat] = 0;
    ++rounds_;
    // Read before ApplyMove, which clears the acting hero or hands the turn on.
    const HEROTYPE kind = model_.heroes()[*model_.acting()].kind;
    const TeamIndex board = rules::AimedBoard(seat == 0 ? TeamIndex::TEAM1 : TeamIndex::TEAM2,
                                              rules::GetSkillData(kind, skill, {}).TargetFloor);
    const ActionOutcome outcome = model_.ApplyMove(skill, floor);

    const auto& timing = host_.timing();
    const Clock::duration action = timing.Action(outcome.anim, outcome.target_count);
    Batch batch;
    // The board byte as each device sees it: its own board is TEAM1 there.
    const auto board_player = static_cast<uint8_t>(ToInt(board));
    // For an action on player 1's board, player 0 is sent 1 and player 1 is sent 0. The history
    // step below keeps the player number itself, which does not depend on who is looking.
    batch.packets.push_back({MoveEcho(skill, board_player == 0 ? 0 : 1, floor),
                             MoveEcho(skill, board_player == 1 ? 0 : 1, floor)});
    auto list = TurnListPacket(outcome.list);
    batch.packets.push_back({list, list});
    batch.steps = {MatchHistoryLog::MoveStep(skill, board_player, floor),
                   MatchHistoryLog::ListStep(outcome.list)};
    batch.action = action;
    batch.first_seat = seat;
    if (outcome.match_over) {
        // Set before the batch leaves, so moves, skips and purchases are refused while the last
        // action still waits or plays.
        phase_ = Phase::Ending;
        batch.on_sent = [this, action](Clock::time_point sent) {
            for (Death& death : deaths_)
                if (death.due == Clock::time_point{}) death.due = sent + action + host_.timing().Margin();
            ArmDeadline(sent + action + host_.timing().Margin());
        };
    } else {
        // No turn is open until the list that starts it has gone out: while this value stands,
        // OnSkip refuses and Rejoin reports no turn time.
        turn_open_at_ = Clock::time_point::max();
        batch.on_sent = [this, action](Clock::time_point sent) {
            // An empty due marks a death that has not been sent yet. It gets its time once, from
            // the batch that shows it, and CheckReports expects the players' reports by then.
            for (Death& death : deaths_)
                if (death.due == Clock::time_point{}) death.due = sent + action + host_.timing().Margin();
            turn_open_at_ = sent + action;
            ArmTurnDeadline(sent + action);
        };
    }
    // Must come before Queue, which may run on_sent at once: a death added afterwards would miss
    // its due time.
    for (size_t hero : outcome.died)
        deaths_.push_back(Death{hero});
    Queue(std::move(batch));
    return {};
}

std::string Match::OnSkip(uint8_t seat) {
    if (phase_ != Phase::Playing) return phase_ == Phase::Over ? "the match is over" : "the match is ending";
    const auto acting = model_.ActingPlayer();
    if (!acting || *acting != seat) return "it is not this player's turn";
    // A skip sent while the device still showed the previous action (or before it had the list that
    // starts this turn) was meant for an earlier turn, one its own move has already answered.
    if (Clock::now() < turn_open_at_) return "this turn has not begun on the player's device yet";
    // A skip counts as a time-out, so skipping often enough in a row loses the match.
    TimeOut(seat, "it skipped its turn");
    return {};
}

void Match::TimeOut(uint8_t seat, const char* how) {
    ++rounds_;
    ++time_outs_in_a_row_[seat];
    host_.log().Info("match " + std::to_string(id_) + ": " + Describe(seat) + " timed out (" + how + ", " +
                     std::to_string(time_outs_in_a_row_[seat]) + " in a row)");
    CancelDeadline();
    Batch batch;
    // A player away within the rejoin grace loses when the grace runs out, not on missed turns.
    if (time_outs_in_a_row_[seat] >= kTimeOutsToLose && connected_[seat]) {
        const TurnList forfeit = model_.Forfeit(seat);
        auto list = TurnListPacket(forfeit);
        batch.packets.push_back({list, list});
        batch.steps.push_back(MatchHistoryLog::ListStep(forfeit));
        Finish(static_cast<uint8_t>(1 - seat), MatchEnd::TimedOut, std::move(batch));
        return;
    }
    const TurnList timed_out = model_.TimeOut();
    auto list = TurnListPacket(timed_out);
    batch.packets.push_back({list, list});
    batch.steps.push_back(MatchHistoryLog::ListStep(timed_out));
    turn_open_at_ = Clock::time_point::max();
    batch.on_sent = [this](Clock::time_point sent) {
        turn_open_at_ = sent;
        ArmTurnDeadline(sent);
    };
    Queue(std::move(batch));
}

// A purchase leaves the turn and its deadline running. Its echo carries no action, yet it still
// waits its place behind a move being played.
std::string Match::OnBuy(uint8_t seat, uint8_t item) {
    if (phase_ != Phase::Playing) return phase_ == Phase::Over ? "the match is over" : "the match is ending";
    std::string refused = model_.CheckBuy(seat, item);
    if (!refused.empty()) return refused;
    model_.ApplyBuy(item);
    Batch batch;
    auto echo = BuyEcho(item);
    batch.packets.push_back({echo, echo});
    batch.steps.push_back(MatchHistoryLog::BuyStep(item));
    batch.first_seat = seat;
    Queue(std::move(batch));
    return {};
}

// For seat 1, team 0 means player 1 and team 1 means player 0. A report that matches a recorded
// death is ticked off; one about a living hero is logged as a desync but not refused; anything
// else is refused.
std::string Match::OnDeathReport(uint8_t seat, uint8_t team, uint8_t floor) {
    if (phase_ == Phase::Over) return "the match is over";
    if (team > 1) return "team " + std::to_string(team) + " (0 or 1)";
    // Team 0 is the reporter's own side on its device.
    const auto player = static_cast<uint8_t>(team == 0 ? seat : 1 - seat);
    // More than one hero may have fallen on the same floor, so a death this seat has already
    // reported is passed over and its next report takes another.
    for (size_t hero : model_.HeroesAt(player, floor)) {
        if (model_.heroes()[hero].alive) continue;
        for (Death& death : deaths_) {
            if (death.hero != hero || death.reported[seat]) continue;
            death.reported[seat] = true;
            return {};
        }
    }
    for (size_t hero : model_.HeroesAt(player, floor)) {
        const ModelHero& alive = model_.heroes()[hero];
        if (!alive.alive) continue;
        host_.log().Warning("match " + std::to_string(id_) + ": desync: " + Describe(seat) +
                            " reports the hero on floor " + std::to_string(floor) + " of " +
                            Describe(player) + " dead; the referee has it alive with " + Fixed1(alive.hp) +
                            " hit points");
        return {};
    }
    return "no fallen hero of that side on floor " + std::to_string(floor) + " left to report";
}

// A death is judged once, after its due time; one that has not been sent has no due time and is
// passed over. A seat that is away is not expected to have reported.
void Match::CheckReports(Clock::time_point now) {
    for (Death& death : deaths_) {
        if (death.checked || death.due == Clock::time_point{} || now < death.due) continue;
        death.checked = true;
        const ModelHero& hero = model_.heroes()[death.hero];
        for (uint8_t seat = 0; seat < 2; ++seat) {
            if (death.reported[seat] || !connected_[seat]) continue;
            host_.log().Warning("match " + std::to_string(id_) + ": desync: " + Describe(seat) +
                                " did not report the death of the hero on floor " +
                                std::to_string(hero.floor) + " of " + Describe(hero.player));
        }
    }
}

// Leaving on purpose gets no grace. For a seat that is already disconnected the call changes
// nothing, so a grace under way runs on.
std::string Match::OnExit(uint8_t seat) {
    if (phase_ == Phase::Over) return "the match is over";
    host_.log().Info("match " + std::to_string(id_) + ": " + Describe(seat) + " left");
    if (!connected_[seat]) return {};
    connected_[seat] = false;
    Left(seat);
    return {};
}

void Match::OnDisconnected(uint8_t seat) {
    if (!connected_[seat]) return;
    connected_[seat] = false;
    const auto grace = host_.timing().RejoinGrace();
    const auto other = static_cast<uint8_t>(1 - seat);
    // With no grace, or outside Phase::Playing, losing the connection counts as leaving. If seat 0
    // is already away when seat 1 drops, the match ends against seat 0 and seat 1 wins.
    if (phase_ != Phase::Playing || grace <= Clock::duration::zero()) return Left(seat);
    // Both gone: the one who went first does not come back in time for the one still waiting.
    if (!connected_[other]) return Left(other);
    away_until_[seat] = Clock::now() + grace;
    host_.log().Info("match " + std::to_string(id_) + ": " + Describe(seat) +
                     " lost connection; the seat waits " + Fixed1(Seconds(grace)) + " s");
    grace_timers_[seat].expires_at(away_until_[seat]);
    grace_timers_[seat].async_wait([weak = weak_from_this(), seat](const std::error_code& error) {
        if (auto self = weak.lock(); self && !error) self->OnGraceOver(seat);
    });
    TellSeat(other, true);
}

void Match::OnGraceOver(uint8_t seat) {
    if (connected_[seat] || phase_ != Phase::Playing) return;
    host_.log().Info("match " + std::to_string(id_) + ": " + Describe(seat) + " did not come back in time");
    Left(seat);
}

void Match::TellSeat(uint8_t seat, bool empty) {
    const auto other = static_cast<uint8_t>(1 - seat);
    protocol::OpponentSeat note;
    note.empty = empty ? 1 : 0;
    if (empty) {
        // Rounded up, so 29.2 s are told as 30; a grace that has already run out is told as 0.
        const auto left = std::chrono::ceil<std::chrono::seconds>(away_until_[other] - Clock::now()).count();
        note.seconds_left = static_cast<int16_t>(std::clamp<int64_t>(left, 0, INT16_MAX));
    }
    auto packet = protocol::Build(note);
    const CPacket* packets[] = {packet.get()};
    host_.SendToPlayer(seats_[seat].player_id, packets);
    CPacket::destroy(std::move(packet));
}

void Match::Rejoin(uint8_t seat, uint64_t player_id) {
    const auto other = static_cast<uint8_t>(1 - seat);
    // Batches go to the new connection from here on. Those still pending are not in the history
    // sent below, so they reach the player once, when Flush gets to them.
    seats_[seat].player_id = player_id;
    connected_[seat] = true;
    grace_timers_[seat].cancel();
    host_.log().Info("match " + std::to_string(id_) + ": " + Describe(seat) + " took the seat back");
    // The deaths it has been sent are in the history it rebuilds from: it cannot report them any more.
    for (Death& death : deaths_)
        if (death.due != Clock::time_point{}) death.reported[seat] = true;

    protocol::RejoinResult result{protocol_ext::kRejoinResultVersion,
                                  static_cast<uint8_t>(protocol_ext::RejoinOutcome::Seated),
                                  UserNumber(seat)};
    // The turn under way as the devices count it, up to the deadline less the margin: the rebuilt
    // battle shows what is left of it, not a fresh turn. None while the step that starts it is held.
    if (phase_ == Phase::Playing && turn_open_at_ != Clock::time_point::max()) {
        const auto& timing = host_.timing();
        // Ten seconds into a 30 s turn with a 2 s margin, the expiry is 22 s away and 20 s are
        // reported. While the action before the turn still plays, its remainder is included, so
        // the value can exceed turn_ms.
        const auto left =
            std::max(deadline_timer_.expiry() - timing.Margin() - Clock::now(), Clock::duration::zero());
        result.turn_ms_left = static_cast<int32_t>(std::min<int64_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(left).count(), INT32_MAX));
        result.turn_ms = static_cast<int32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(timing.Turn()).count());
    }
    std::vector<std::shared_ptr<CPacket>> packets;
    packets.push_back(protocol::Build(result));
    AppendHistoryParts(packets, history_.EncodedSoFar());
    // The note it missed while away, if anyone watches.
    if (told_watchers_ > 0)
        packets.push_back(protocol::Build(
            protocol::WatcherCount{protocol_ext::kWatcherCountVersion,
                                   static_cast<int16_t>(std::min<std::size_t>(told_watchers_, INT16_MAX))}));
    host_.SendToPlayer(player_id, Views(packets));
    Release(packets);
    if (connected_[other]) TellSeat(other, false);
}

void Match::Left(uint8_t seat) {
    grace_timers_[seat].cancel();
    if (phase_ == Phase::Over) return;
    if (phase_ == Phase::Ending) {
        // The result is already decided; the other player still gets the final list on time.
        if (!connected_[1 - seat]) Finish(model_.Winner(), MatchEnd::Defeat);
        return;
    }
    // Whatever was still held back no longer matters: the other player wins as soon as that is stored.
    DropPending();
    // Without this the exit note would wait out an action whose follow-up has just been dropped.
    hold_until_ = {};
    Batch batch;
    auto exit = ExitUser();
    batch.packets.push_back({exit, exit});
    batch.steps.push_back(MatchHistoryLog::ExitStep(seat));
    Finish(static_cast<uint8_t>(1 - seat), MatchEnd::Left, std::move(batch));
}

void Match::SendFinal() {
    if (phase_ != Phase::Ending) return;
    // Looking an hour ahead makes the deaths already sent count as due, since no later move will
    // check them.
    CheckReports(Clock::now() + std::chrono::hours(1));
    Batch batch;
    const TurnList final_list = model_.Final();
    auto list = TurnListPacket(final_list);
    batch.packets.push_back({list, list});
    batch.steps.push_back(MatchHistoryLog::ListStep(final_list));
    Finish(model_.Winner(), MatchEnd::Defeat, std::move(batch));
}

void Match::Abort() {
    // A decided match keeps its winner: this call sets Phase::Over, so the next line does not
    // record it as aborted. Both run before DropPending, so the record still holds the queued
    // steps.
    if (phase_ == Phase::Ending) Finish(model_.Winner(), MatchEnd::Defeat);
    if (phase_ != Phase::Over) Finish(std::nullopt, MatchEnd::Aborted);
    // Nothing more goes out: the connections are closing.
    flush_timer_.cancel();
    DropPending();
    EndWatching(protocol_ext::WatchEnd::Stopped);
}

void Match::Finish(std::optional<uint8_t> winner, MatchEnd end) {
    Finish(winner, end, Batch{});
}

// Only the first call decides the result; a later one can at most add its closing batch to the
// queue.
void Match::Finish(std::optional<uint8_t> winner, MatchEnd end, Batch last) {
    if (phase_ == Phase::Over) {
        if (!last.packets.empty()) Queue(std::move(last));
        return;
    }
    phase_ = Phase::Over;
    CancelDeadline();
    // One reading of the clock: the closing steps are stamped within the duration the record gives.
    const auto now = Clock::now();
    MatchRecord record;
    for (int seat = 0; seat < 2; ++seat) {
        record.serial[seat] = seats_[static_cast<size_t>(seat)].serial;
        record.name[seat] = seats_[static_cast<size_t>(seat)].name;
    }
    record.friendly = friendly_;
    record.winner = winner ? *winner : -1;
    record.end = end;
    record.rounds = rounds_;
    record.started_at_unix_ms = started_unix_ms_;
    record.duration_ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - started_).count();
    // The record must hold steps that have not been sent yet: those still queued, in order, then
    // the closing ones. The pointers reach into pending_ and `last`, so neither may change before
    // Encode has read them.
    std::vector<const std::vector<history::Step>*> unsent;
    for (const Batch& batch : pending_)
        unsent.push_back(&batch.steps);
    unsent.push_back(&last.steps);
    record.history = history_.Encode(unsent, now);
    const std::string outcome =
        winner ? Describe(*winner) + " beat " + Describe(static_cast<uint8_t>(1 - *winner))
               : std::string("no winner");
    host_.log().Info("match " + std::to_string(id_) + " ended: " + outcome + " (" + MatchEndName(end) +
                     ") after " + std::to_string(rounds_) + " rounds in " + Fixed1(Seconds(now - started_)) +
                     " s");
    // Raised before Record, because RecordStored ignores a call that finds it down, and the queue
    // would then stay shut.
    awaiting_record_ = true;
    host_.Record(*this, std::move(record));
    host_.MatchFinished(*this);
    if (!last.packets.empty()) Queue(std::move(last));
}

// Opens the queue again: Flush sends what was held and, once nothing is pending, ends the
// watching. A repeated call does nothing.
void Match::RecordStored() {
    if (!awaiting_record_) return;
    awaiting_record_ = false;
    Flush();
}

}  // namespace server
