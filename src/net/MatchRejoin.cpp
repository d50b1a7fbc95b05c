/*
 * Drives a rejoin as a phase machine fed from outside by connection, version, result and history
 * events. A loss schedules an attempt, the attempt reconnects, an accepted version sends the seat
 * token, and a seated answer opens the buffer for history parts. The last part is decoded at once,
 * but the battle is rebuilt from an end-of-frame hook. Handlers check the phase first, so an event
 * that comes out of turn changes nothing. Failures end either in another delayed attempt or in
 * GiveUp, which also clears the held seat.
 */
#include "net/MatchRejoin.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "battle/HistoryPlayback.h"
#include "battle/MainBattleManager.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "net/CNetworkManager.h"
#include "net/CPacketSender.h"
#include "net/CRankTitle.h"
#include "net/OnlineScreens.h"
#include "net/SeatProbe.h"
#include "profile/PlayDataManager.h"
#include "protocol/Messages.h"
#include "protocol/ProtocolExtensions.h"

namespace {

bool MatchRunning() {
    const MainBattleManager* battle = MainBattleManager::current.get();
    return battle && battle->IsOnlineStart() && !battle->GetEndCheck();
}

bool HoldsSeat() {
    return PlayDataManager::current && PlayDataManager::current->GetHeldSeat().has_value();
}

}  // namespace

void MatchRejoin::Awake() {
    // ScheduleNext and GiveUp refer to this operation by the same string, so the spelling must
    // match in all of them.
    RegisterOperation("RejoinAttempt", [this] { Attempt(); });
}

void MatchRejoin::Start() {
    PendingRejoin& pending = engine().Service<PendingRejoin>();
    if (!pending.requested) return;
    // Cleared before the attempt, so one request starts at most one rejoin even when the profile
    // turns out to hold no seat.
    pending.requested = false;
    if (!BeginFromProfile()) log().Warning("Asked to rejoin a match, but the profile holds no seat");
}

void MatchRejoin::OnDestroy() {
    if (catch_up_hook_ != 0) engine().RemoveFrameHook(catch_up_hook_);
    catch_up_hook_ = 0;
}

void MatchRejoin::Update() {
    // Only the phases that wait for the server's answer are timed. After a SeatTaken answer the
    // phase is Connecting again with the old start time, so a closing that is never reported still
    // runs into this limit.
    if ((phase_ == Phase::Connecting || phase_ == Phase::Asked) &&
        time().unscaled_time - attempt_started_ >= kAttemptSeconds) {
        log().Warning("A rejoin attempt got no answer; trying again");
        if (CRankTitle* title = Title()) title->OnDisConnectServer();
        ScheduleNext();
    }
    ShowTurnLeft();
    // The match is over: its seat opens nothing any more.
    if (seat_cleared_) return;
    const MainBattleManager* battle = MainBattleManager::current.get();
    if (battle && battle->IsOnlineStart() && battle->GetEndCheck() && PlayDataManager::current) {
        PlayDataManager::current->ClearHeldSeat();
        // Latches the clean-up, so the profile is cleared once and not on every frame after the
        // end.
        seat_cleared_ = true;
    }
}

CRankTitle* MatchRejoin::Title() {
    return gameObject().GetComponent<CRankTitle>();
}

bool MatchRejoin::OnConnectionLost() {
    // The new connection went too: once the battle has caught up on what it was sent, a new round of
    // attempts begins.
    if (phase_ == Phase::CatchingUp) {
        lost_while_catching_up_ = true;
        return true;
    }
    const bool under_way = phase_ != Phase::Idle;
    // Without a token there is nothing to present. With one, a loss counts if an attempt is
    // already under way or a started battle has not ended; otherwise the caller handles it.
    if (!HoldsSeat() || (!under_way && !MatchRunning())) return false;
    // Only a new round resets the clock and the delay. A loss during an attempt keeps both, so
    // repeated failures add up towards kGiveUpSeconds.
    if (!under_way) {
        log().Warning("The match server's connection was lost mid-match; trying to take the seat back");
        started_at_ = time().unscaled_time;
        attempt_ = 0;
        delay_ = 0.0f;
    }
    ScheduleNext();
    return true;
}

void MatchRejoin::ScheduleNext() {
    if (time().unscaled_time - started_at_ >= kGiveUpSeconds) return GiveUp(false);
    // Zero marks a new round. Successive failures wait 0.5, 1, 2, 4, 8 and then 8 seconds each
    // time.
    delay_ = delay_ <= 0.0f ? kFirstDelay : std::min(delay_ * 2.0f, kLongestDelay);
    phase_ = Phase::Waiting;
    // attempt_ grows only when Attempt runs, so the screen is given the number of the one now
    // being waited for.
    if (CRankTitle* title = Title(); title && title->screens) title->screens->Reconnecting(attempt_ + 1);
    // Drops an invocation still pending, so two losses in a row leave a single attempt scheduled.
    CancelInvoke("RejoinAttempt");
    Invoke("RejoinAttempt", delay_);
}

void MatchRejoin::Attempt() {
    CRankTitle* title = Title();
    if (phase_ != Phase::Waiting || !title) return;
    ++attempt_;
    phase_ = Phase::Connecting;
    attempt_started_ = time().unscaled_time;
    title->Reconnect();
}

bool MatchRejoin::BeginFromProfile() {
    if (!HoldsSeat()) return false;
    started_at_ = time().unscaled_time;
    // The connection already being opened counts as attempt 1. If it fails, the screen shows
    // attempt 2 and the zero delay makes the wait 0.5 seconds.
    attempt_ = 1;
    delay_ = 0.0f;
    phase_ = Phase::Connecting;
    attempt_started_ = started_at_;
    return true;
}

bool MatchRejoin::OnVersionAccepted() {
    if (phase_ != Phase::Connecting) return false;
    const auto seat = PlayDataManager::current ? PlayDataManager::current->GetHeldSeat() : std::nullopt;
    // The token may have been cleared since the attempt began. True is still returned, because the
    // connection was this rejoin's and GiveUp has dealt with it.
    if (!seat) {
        GiveUp(true);
        return true;
    }
    phase_ = Phase::Asked;
    CPacketSender::REJOIN_REQ_SEND(seat->token);
    return true;
}

void MatchRejoin::OnResult(const protocol::RejoinResult& result) {
    if (phase_ != Phase::Asked) return;
    const uint8_t outcome = result.outcome;
    switch (static_cast<protocol_ext::RejoinOutcome>(outcome)) {
        case protocol_ext::RejoinOutcome::Seated:
            // The server numbers players 1 and 2 while the playback takes seats 0 and 1. Any other
            // number breaks out to the refusal below, before it can become a seat index.
            if (result.usernum != 1 && result.usernum != 2) break;
            seat_ = static_cast<uint8_t>(result.usernum - 1);
            turn_ms_left_ = result.turn_ms_left;
            turn_ms_ = result.turn_ms;
            seated_at_ = std::chrono::steady_clock::now();
            bytes_.clear();
            phase_ = Phase::Receiving;
            return;
        case protocol_ext::RejoinOutcome::SeatTaken:
            // The server has not seen the old connection drop yet and closes this one: the next attempt
            // follows the loss.
            phase_ = Phase::Connecting;
            return;
        default:
            break;
    }
    log().Warning("The match server refused to give the seat back (outcome " + std::to_string(outcome) + ")");
    GiveUp(true);
}

void MatchRejoin::OnHistoryPart(const std::vector<uint8_t>& bytes, bool last) {
    if (phase_ != Phase::Receiving) return;
    // Checked before appending, so the buffer never grows past 4,194,304 bytes however many parts
    // arrive.
    if (bytes_.size() + bytes.size() > kMaxHistoryBytes) {
        log().Error("The match history sent for the rejoin is larger than any match's");
        return GiveUp(false);
    }
    bytes_.append(bytes.begin(), bytes.end());
    if (!last) return;
    std::string error;
    history_ = {};
    const bool read = history::Decode(bytes_, history_, error);
    bytes_.clear();
    if (!read) {
        log().Error("The match history sent for the rejoin cannot be read: " + error);
        return GiveUp(false);
    }
    // The battle is caught up between frames: its fast-forwarded frames cannot run inside this one.
    phase_ = Phase::CatchingUp;
    // The hook runs after this method has returned, so it holds a Ref and tests it before the
    // call.
    engine::Ref<MatchRejoin> self(this);
    catch_up_hook_ = engine().AddFrameHook(engine::FramePhase::EndFrame, [self] {
        if (self) self->CatchUp();
    });
}

void MatchRejoin::CatchUp() {
    engine::Engine& game = engine();
    // Makes the hook run once. Zeroing the id also keeps OnDestroy from removing it a second time.
    game.RemoveFrameHook(catch_up_hook_);
    catch_up_hook_ = 0;
    MainBattleManager* battle = MainBattleManager::current.get();
    CRankTitle* title = Title();
    if (!battle || !title) return GiveUp(false);
    const std::shared_ptr<OnlineScreens> screens = title->screens;
    HistoryPlayback playback(std::move(history_), seat_);
    const size_t steps = playback.history().steps.size();
    if (!battle->IsOnlineStart()) {
        // A fresh battle scene: the match is set up from the history's seats.
        if (screens) screens->MatchFound();
        playback.Start(*battle);
        if (screens) screens->MatchStarted();
    } else {
        // This battle already played part of the match, so the playback passes over the steps it
        // has counted and only the rest is fed.
        playback.SkipTo(battle->GetOnlineStepCount());
    }
    const size_t had = playback.fed();
    const engine::Ref<CNetworkManager> link = title->network_manager;
    // Covers the whole rebuild: the replayed steps came from the server and must not go back to it
    // as new moves.
    if (link) link->hold_sends = true;
    const auto began = std::chrono::steady_clock::now();
    game.SetFastForward(true);
    caught_up_frames_ = RebuildBattle(game, playback, steps);
    game.SetFastForward(false);
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began);
    if (link) link->hold_sends = false;
    // Must come before OnConnectionLost below: in CatchingUp that call would only set the flag
    // again, while from Idle it starts a round with a fresh clock and attempt count.
    phase_ = Phase::Idle;
    if (lost_while_catching_up_) {
        lost_while_catching_up_ = false;
        if (!OnConnectionLost()) GiveUp(false);
        return;
    }
    if (caught_up_frames_ < 0) {
        log().Error("The battle could not be caught up on the match history");
        return GiveUp(false);
    }
    log().Info("Took the seat back: " + std::to_string(steps - had) + " of " + std::to_string(steps) +
               " steps caught up in " + std::to_string(caught_up_frames_) + " frames (" +
               std::to_string(took.count()) + " ms)");
    // The turn the history leads to may begin only in the next frames, once the last action is over.
    if (const MainBattleManager* now = MainBattleManager::current.get(); now && turn_ms_ > 0) {
        // The enclosing test of turn_ms_ matters later, since ShowTurnLeft divides by it. The step
        // count kept beside the flag identifies the turn the time belongs to.
        turn_left_pending_ = true;
        caught_up_steps_ = now->GetOnlineStepCount();
    }
    if (screens) screens->Reconnecting(0);
}

void MatchRejoin::ShowTurnLeft() {
    if (!turn_left_pending_) return;
    MainBattleManager* battle = MainBattleManager::current.get();
    // A step that came since starts another turn, whose time is the device's own again.
    if (!battle || battle->GetEndCheck() || battle->GetOnlineStepCount() != caught_up_steps_) {
        turn_left_pending_ = false;
        return;
    }
    // The flag stays set here, so the check repeats each frame until a hero is playing and
    // targeting is present.
    if (!battle->GetPlayingHero() || !battle->GetTargeting()) return;
    turn_left_pending_ = false;
    if (!battle->TurnTimeUI) return;
    // The server's clock ran on while the answer was read and the battle caught up.
    const auto since =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - seated_at_)
            .count();
    // With 20000 ms left of a 30000 ms turn and 5000 ms gone since the answer, 15000 / 30000 sets
    // the timer to 0.5. If more time has passed than was left, the clamp gives 0.
    const double left = static_cast<double>(turn_ms_left_) - static_cast<double>(since);
    battle->TurnTimeUI->TimerLeft(static_cast<float>(std::clamp(left / turn_ms_, 0.0, 1.0)));
}

// Ends the rejoin for good. `refused` only chooses the message: the server's refusal or a missing
// seat, as opposed to a connection or history that failed.
void MatchRejoin::GiveUp(bool refused) {
    CancelInvoke("RejoinAttempt");
    phase_ = Phase::Idle;
    // The seat cannot be taken back any more: the match is lost as it was before rejoining existed.
    if (PlayDataManager::current) PlayDataManager::current->ClearHeldSeat();
    CRankTitle* title = Title();
    if (!title || !title->screens) return;
    title->screens->Reconnecting(0);
    if (refused) {
        title->screens->RejoinRefused();
    } else {
        title->screens->ConnectionLost();
    }
}
