#include "scenes/replay/ReplayPlayer.h"

#include <algorithm>
#include <string>

#include "battle/MainBattleManager.h"
#include "content/texts/ShellCaptions.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scenes/replay/ReplayLaunch.h"
#include "shell/InGameLoadingImage.h"

namespace {
constexpr int kLastSpeed = static_cast<int>(std::size(ReplayPlayer::kSpeeds)) - 1;
}

void ReplayPlayer::Awake() {
    const engine::Ref<ReplayPlayer> self(this);
    // Keys are read with the clicks, before the scene's updates: a held game runs no updates.
    keys_hook_ = engine().AddFrameHook(engine::FramePhase::Input, [self] {
        if (self) self->Keys();
    });
    if (replay_.frames.empty()) return;
    // From the scene's first frame, which the match's saver noted first.
    frames_.emplace(replay_.frames);
    engine().SetFrameFeed([self](float clock_seconds, float speed) -> std::optional<engine::FedFrame> {
        if (!self) return engine::FedFrame{clock_seconds * speed, true};
        return self->frames_->Next(clock_seconds, speed, self->engine().platform().realClock());
    });
}

void ReplayPlayer::Start() {
    const engine::Ref<ReplayPlayer> self(this);
    if (controls_.pause)
        controls_.pause->onClick.AddListener([self] {
            if (self) self->TogglePause();
        });
    for (size_t i = 0; i < controls_.speeds.size(); ++i)
        if (controls_.speeds[i])
            controls_.speeds[i]->onClick.AddListener([self, i] {
                if (self) self->ChooseSpeed(static_cast<int>(i));
            });
    if (controls_.next_turn)
        controls_.next_turn->onClick.AddListener([self] {
            if (self) self->StepToNextTurn();
        });
    Apply();
    MainBattleManager* battle = MainBattleManager::current.get();
    if (!battle || replay_.mode != replay::Mode::Online) return;
    playback_.emplace(replay_.history, replay_.seat);
    playback_->Start(*battle);
    if (InGameLoadingImage::current) InGameLoadingImage::current->DisableWindow("", 0, 0, 0, 0, "");
    started_at_ = time().time;
}

void ReplayPlayer::OnDestroy() {
    engine().RemoveFrameHook(keys_hook_);
    engine().SetFrameFeed({});
    engine().SetSpeed(1.0f);
    ClearReplay(engine());
}

void ReplayPlayer::Update() {
    FollowStep();
    CheckLeave();
    MainBattleManager* battle = MainBattleManager::current.get();
    if (left_ || !battle || battle->GetEndCheck()) return;
    if (!playback_) return;
    const double since = (time().time - started_at_) * 1000.0;
    playback_->FeedUntil(*battle, static_cast<uint32_t>(std::min(since, 4.0e9)));
    // A match this device left before it ended: its history stops with no result. Without a window
    // nobody is there to leave the replay, so it ends here.
    if (playback_->finished() && HistoryPlayback::Settled(*battle) && engine().platform().headless() &&
        ++frames_after_history_ > kFramesAfterHistory)
        engine().Quit();
}

void ReplayPlayer::LateUpdate() {
    // Held where the player left: the battle does no more, not even a turn that needs no time. Switched
    // off only now, so that the frame the player left in is played whole, as it was.
    if (!left_) return;
    if (MainBattleManager* battle = MainBattleManager::current.get(); battle && battle->enabled())
        battle->SetEnabled(false);
}

void ReplayPlayer::Keys() {
    const engine::Input& input = engine().input();
    if (input.GetKeyDown(engine::Key::Space)) TogglePause();
    if (input.GetKeyDown(engine::Key::Up)) ChooseSpeed(speed_index_ + 1);
    if (input.GetKeyDown(engine::Key::Down)) ChooseSpeed(speed_index_ - 1);
    if (input.GetKeyDown(engine::Key::Right)) StepToNextTurn();
}

void ReplayPlayer::TogglePause() {
    if (over_) return;
    paused_ = !paused_;
    stepping_ = false;
    Apply();
}

void ReplayPlayer::ChooseSpeed(int index) {
    if (over_ || index < 0 || index > kLastSpeed) return;
    speed_index_ = index;
    Apply();
}

void ReplayPlayer::StepToNextTurn() {
    if (over_) return;
    const MainBattleManager* battle = MainBattleManager::current.get();
    stepping_ = true;
    paused_ = false;
    step_from_turn_ = battle ? battle->GetTurnCount() : 0;
    step_from_hero_ = battle ? battle->GetPlayingHero() : nullptr;
    Apply();
}

void ReplayPlayer::FollowStep() {
    const MainBattleManager* battle = MainBattleManager::current.get();
    if (!battle || over_) return;
    if (battle->GetEndCheck()) {
        over_ = true;
        paused_ = stepping_ = false;
        Apply();
        return;
    }
    // The next turn has begun: a hero other than the one stepped from acts, or the round moved on.
    const void* hero = battle->GetPlayingHero();
    if (stepping_ && hero && (hero != step_from_hero_ || battle->GetTurnCount() != step_from_turn_)) {
        stepping_ = false;
        paused_ = true;
        Apply();
    }
}

void ReplayPlayer::CheckLeave() {
    clock_.Advance(time().unscaled_delta_time);
    if (left_ || !replay_.left_after_seconds || clock_.played() < *replay_.left_after_seconds) return;
    // Frames of no time may follow the leave's time (the player left with the options window open and
    // the match held): the match ran those too, up to its last recorded frame.
    if (frames_ && !frames_->played_all()) return;
    left_ = over_ = true;
    paused_ = stepping_ = false;
    // Headless nobody watches: the program ends with this frame, as the match did.
    if (engine().platform().headless()) engine().Quit();
    Apply();
}

void ReplayPlayer::Apply() {
    // With recorded frames the speed only says how fast they are handed over, not how long they last.
    engine().SetSpeed(left_ || paused_ ? 0.0f : stepping_ ? kStepSpeed : kSpeeds[speed_index_]);
    if (controls_.panel) controls_.panel->SetActive(!over_);
    if (controls_.pause_caption)
        controls_.pause_caption->text =
            DeviceCaption(paused_ ? ShellCaption::ReplayResume : ShellCaption::ReplayPause);
    for (size_t i = 0; i < controls_.speed_marks.size(); ++i)
        if (controls_.speed_marks[i])
            controls_.speed_marks[i]->SetActive(static_cast<int>(i) == speed_index_);
    if (!controls_.state) return;
    if (left_) {
        controls_.state->text = DeviceCaption(ShellCaption::ReplayLeft);
        return;
    }
    const std::string speed = std::to_string(static_cast<int>(kSpeeds[speed_index_]));
    const std::string head = paused_ ? DeviceCaption(ShellCaption::ReplayPaused)
                                     : FormatCaption(DeviceCaption(ShellCaption::ReplayPlaying), {speed});
    controls_.state->text = head + "   " + DeviceCaption(ShellCaption::ReplayKeys);
}
