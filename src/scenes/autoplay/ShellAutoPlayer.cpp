#include "scenes/autoplay/ShellAutoPlayer.h"

#include "battle/HistoryPlayback.h"
#include "battle/MainBattleManager.h"
#include "content/texts/OpponentNames.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "net/CRankTitle.h"
#include "net/MatchWatch.h"
#include "net/SeatProbe.h"
#include "profile/PlayDataManager.h"
#include "scenes/autoplay/AutoplayPlan.h"
#include "scenes/autoplay/MatchSession.h"
#include "scenes/autoplay/ScreenClicks.h"
#include "scenes/lobby/MainMenuRecipe.h"
#include "scenes/lobby/NameWindowRecipe.h"
#include "shell/ChattingUserLine.h"

namespace {
template <class T>
engine::Ref<T> RefTo(T* p) {
    return engine::Ref<T>(p);
}
}  // namespace

LobbyAutoPlayer::LobbyAutoPlayer(const LobbyShell& shell)
    : name_window_(RefTo(shell.name.window)),
      name_field_(RefTo(shell.name.field)),
      name_ok_(RefTo(shell.name.ok)),
      play_solo_(RefTo(shell.menu.play_solo)),
      play_online_(RefTo(shell.menu.play_online)),
      update_window_(RefTo(shell.update.window)),
      update_ok_(RefTo(shell.update.back)),
      rejoin_(RefTo(shell.menu.rejoin)),
      probe_(RefTo(shell.probe)) {}

void LobbyAutoPlayer::Update() {
    const AutoplayPlan& plan = engine().Service<AutoplayPlan>();
    const MatchSession& session = engine().Service<MatchSession>();
    PlayDataManager* data = PlayDataManager::current.get();
    waited_ += time().unscaled_delta_time;

    // A new player is asked for a name first.
    if (name_window_ && Shown(name_window_.get()) && name_field_) {
        if (name_step_ == 0) {
            ClickElement(engine(), name_field_->gameObject());
            name_step_ = 1;
        } else if (name_step_ == 1) {
            std::string name = plan.name;
            if (name.empty()) {
                const auto& names = OpponentNameList();
                name = std::string(
                    names[static_cast<size_t>(random().cosmetic.Int(0, static_cast<int>(names.size()) - 1))]);
            }
            engine().input().QueueText(name);
            name_step_ = 2;
        } else if (name_step_ == 2) {
            engine().input().QueueKey(engine::Key::Return, true);
            engine().input().QueueKey(engine::Key::Return, false);
            name_step_ = 3;
        }
        return;
    }

    // A refused version opens a window over the menu: a player reads it and goes on.
    if (update_window_ && Shown(update_window_.get()) && update_ok_) {
        ClickElement(engine(), update_ok_->gameObject());
        return;
    }

    // A running match keeps this player's seat: take it back rather than start another.
    if (rejoin_ && Shown(&rejoin_->gameObject())) {
        if (!pressed_ && ClickElement(engine(), rejoin_->gameObject())) pressed_ = true;
        return;
    }
    // Whether it does is asked first.
    if (probe_ && probe_->asked() && probe_->answer() == SeatProbe::Answer::None &&
        waited_ < kServerWaitSeconds)
        return;

    // Online, the lobby server's answers (serial number, the last match's report) come first.
    const bool reported = !data || data->GetEndGamePoint() == 0;
    const bool answered = !plan.online || (data && data->GetSN() != 0 && reported);
    const bool ready =
        waited_ >= (plan.online ? 0.0f : kSoloWaitSeconds) && (answered || waited_ >= kServerWaitSeconds);
    if (!ready) return;
    if (session.done()) {
        engine().Quit();
        return;
    }
    if (pressed_) return;
    engine::Button* play = plan.online ? play_online_.get() : play_solo_.get();
    if (play && ClickElement(engine(), play->gameObject())) pressed_ = true;
}

bool BattleShellAutoPlayer::TryInvite() {
    const std::string& wanted = engine().Service<AutoplayPlan>().invite_name;
    if (!controls_.user_list) return false;
    for (ChattingUserLine* entry : controls_.user_list->GetComponentsInChildren<ChattingUserLine>()) {
        if (!entry->playing() && entry->userId && entry->userId->text == wanted)
            return ClickElement(engine(), entry->gameObject());
    }
    return false;
}

bool BattleShellAutoPlayer::TryWatch() {
    const std::string& wanted = engine().Service<AutoplayPlan>().watch_name;
    if (!controls_.user_list) return false;
    for (ChattingUserLine* entry : controls_.user_list->GetComponentsInChildren<ChattingUserLine>()) {
        if (entry->playing() && entry->userId && entry->userId->text == wanted)
            return ClickElement(engine(), entry->gameObject());
    }
    return false;
}

const MatchWatch* BattleShellAutoPlayer::Watch() const {
    return CRankTitle::current ? CRankTitle::current->gameObject().GetComponent<MatchWatch>() : nullptr;
}

void BattleShellAutoPlayer::Update() {
    const float dt = time().unscaled_delta_time;
    const AutoplayPlan& plan = engine().Service<AutoplayPlan>();
    MainBattleManager* battle = MainBattleManager::current.get();

    // A watched match has ended: noted, and the watch goes back to the lobby on its own.
    const MatchWatch* watch = Watch();
    if (watch && watch->phase() == MatchWatch::Phase::Ended) {
        // Once what came before the end has played out, as on the players' devices.
        if (!reported_ && (!battle || HistoryPlayback::Settled(*battle))) {
            reported_ = true;
            engine().Service<MatchSession>().Watched(battle ? battle->GetTurnCount() : 0);
        }
        return;
    }

    // After the match: note the result, then go back to the lobby.
    if (battle && battle->GetEndCheck() && Shown(controls_.result_window.get())) {
        if (!reported_) {
            reported_ = true;
            engine().Service<MatchSession>().Finish(battle->GetWin(), battle->GetTurnCount());
        }
        result_shown_ += dt;
        if (!left_ && result_shown_ >= kResultSeconds && controls_.result_continue)
            left_ = ClickElement(engine(), controls_.result_continue->gameObject());
        return;
    }

    // The server went away: take the way back to the lobby.
    if (controls_.reconnect && Shown(&controls_.reconnect->gameObject()) && battle &&
        battle->GetPlayingGame()) {
        reconnect_shown_ += dt;
        if (reconnect_shown_ >= kReconnectSeconds && !left_)
            left_ = ClickElement(engine(), controls_.reconnect->gameObject());
        return;
    }

    if (!plan.online) return;
    if (controls_.invite_window && Shown(controls_.invite_window.get()) && controls_.accept && !accepted_) {
        accepted_ = ClickElement(engine(), controls_.accept->gameObject());
        searched_ = accepted_ || searched_;
        return;
    }
    if (searched_ || !Shown(controls_.matchmaking.get())) return;
    matchmaking_shown_ += dt;
    if (!plan.watch_name.empty()) {
        // Once the player's match is listed; asked again a moment after a refusal.
        watch_wait_ -= dt;
        if (matchmaking_shown_ >= 0.5f && watch && watch->phase() == MatchWatch::Phase::Idle &&
            watch_wait_ <= 0 && TryWatch())
            watch_wait_ = kWatchRetrySeconds;
        return;
    }
    if (!plan.invite_name.empty()) {
        // Wait for the other player to appear in the lobby's list, then invite once.
        if (matchmaking_shown_ >= 0.5f && TryInvite()) searched_ = true;
        return;
    }
    if (matchmaking_shown_ >= 0.5f && controls_.find && ClickElement(engine(), controls_.find->gameObject()))
        searched_ = true;
}
