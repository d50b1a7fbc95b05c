/*
 * Follows one watched match through its phases: asked, receiving history, watching, ended. The
 * parts are gathered into one buffer, decoded after the last, and started in an idle battle; the
 * fast-forwarded rebuild then runs from an end-of-frame hook. Failures past the asking stage and a
 * normal end both lead to Ended, where Update waits for the battle to settle and then loads the
 * lobby once.
 */
#include "net/MatchWatch.h"

#include "battle/MainBattleManager.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "net/CPacketSender.h"
#include "net/OnlineScreens.h"
#include "protocol/ProtocolExtensions.h"

namespace {
constexpr const char* kLobbyScene = "1.Lobby";
}  // namespace

void MatchWatch::Ask(int32_t watch_id) {
    if (phase_ != Phase::Idle) return;
    phase_ = Phase::Asked;
    CPacketSender::WATCH_REQ_SEND(watch_id);
}

void MatchWatch::OnResult(uint8_t outcome) {
    if (phase_ != Phase::Asked) return;
    // Only Watching opens the buffer. Any other outcome returns to Idle, which is the one phase
    // Ask accepts.
    if (outcome == static_cast<uint8_t>(protocol_ext::WatchOutcome::Watching)) {
        phase_ = Phase::Receiving;
        bytes_.clear();
        return;
    }
    // Still in the lobby: the player may pick another match.
    phase_ = Phase::Idle;
    if (screens) screens->WatchRefused(outcome);
}

bool MatchWatch::OnHistoryPart(const std::vector<uint8_t>& bytes, bool last) {
    if (phase_ != Phase::Receiving) return false;
    // The sum is tested before the append, so an oversized part is never stored. True is returned
    // all the same, since the part was meant for this watcher.
    if (bytes_.size() + bytes.size() > kMaxHistoryBytes) {
        Stop("the match history the server sent is too large");
        return true;
    }
    bytes_.append(bytes.begin(), bytes.end());
    if (last) Begin();
    return true;
}

void MatchWatch::Begin() {
    history::MatchHistory history;
    std::string error;
    if (!history::Decode(bytes_, history, error)) {
        Stop(("the match history the server sent cannot be read: " + error).c_str());
        return;
    }
    bytes_.clear();
    MainBattleManager* battle = MainBattleManager::current.get();
    // The history needs a battle that has not started online, as its steps are played from the
    // first one.
    if (!battle || battle->IsOnlineStart()) {
        Stop("there is no battle to show it in");
        return;
    }
    phase_ = Phase::Watching;
    // Copied now because the history is moved into the playback before the names are shown.
    const std::string first = history.seats[0].name;
    const std::string second = history.seats[1].name;
    if (screens) screens->MatchFound();
    // Before the heroes exist: none of them, nor the battle, answers for this device.
    battle->Spectate();
    // Seat 0 is the first player's, whose view the watcher gets.
    playback_.emplace(std::move(history), 0);
    playback_->Start(*battle);
    if (screens) {
        screens->MatchStarted();
        screens->Watching(first, second);
    }
    // Fast-forwarded frames cannot run inside this one.
    engine::Ref<MatchWatch> self(this);
    catch_up_hook_ = engine().AddFrameHook(engine::FramePhase::EndFrame, [self] {
        if (self) self->CatchUp();
    });
}

void MatchWatch::CatchUp() {
    engine::Engine& game = engine();
    // The hook is meant for one run, and the zeroed id tells OnDestroy that nothing is left to
    // remove.
    game.RemoveFrameHook(catch_up_hook_);
    catch_up_hook_ = 0;
    if (!playback_) return;
    const size_t steps = playback_->history().steps.size();
    game.SetFastForward(true);
    const int frames = RebuildBattle(game, *playback_, steps);
    game.SetFastForward(false);
    if (frames < 0) return Stop("the battle could not be rebuilt from the match history");
    log().Info("Watching from step " + std::to_string(steps) + ", rebuilt in " + std::to_string(frames) +
               " frames");
}

void MatchWatch::Stop(const char* why) {
    log().Warning(std::string("Stopped watching: ") + why);
    phase_ = Phase::Ended;
    bytes_.clear();
}

void MatchWatch::OnEnd(uint8_t how) {
    if (phase_ != Phase::Watching) return;
    if (how == static_cast<uint8_t>(protocol_ext::WatchEnd::Stopped))
        return Cut("the match server stopped the match");
    phase_ = Phase::Ended;
}

// While asking or receiving, the loss is left to the caller. In Ended it is claimed but changes
// nothing, as the way back to the lobby has already begun.
bool MatchWatch::OnConnectionLost() {
    if (!watching()) return false;
    if (phase_ == Phase::Watching) Cut("the connection to the match server was lost");
    return true;
}

void MatchWatch::Cut(const char* why) {
    Stop(why);
    if (screens) screens->WatchStopped();
}

void MatchWatch::Update() {
    if (phase_ != Phase::Ended || left_) return;
    // What came before the end plays out first.
    MainBattleManager* battle = MainBattleManager::current.get();
    // The countdown starts only once the battle has settled; with no battle at all it starts at
    // once.
    if (battle && !HistoryPlayback::Settled(*battle)) return;
    ended_for_ += time().delta_time;
    if (ended_for_ < kEndSeconds) return;
    // Set before leaving, because Update may run again while the scene change is under way and
    // would ask for it twice.
    left_ = true;
    if (!changeScene || !changeScene(kLobbyScene)) engine().scenes().LoadScene(kLobbyScene);
}

void MatchWatch::OnDestroy() {
    if (catch_up_hook_ != 0) engine().RemoveFrameHook(catch_up_hook_);
}
