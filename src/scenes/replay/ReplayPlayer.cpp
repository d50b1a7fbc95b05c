#include "scenes/replay/ReplayPlayer.h"

#include <algorithm>
#include <string>

#include "battle/FloorManager.h"
#include "battle/MainBattleManager.h"
#include "content/texts/ShellCaptions.h"
#include "engine/core/engine.h"
#include "engine/core/platform.h"
#include "engine/ui/Text.h"
#include "heroes/HeroActor.h"
#include "heroes/tables/SkillTable.h"
#include "scenes/replay/ReplayLaunch.h"
#include "shell/InGameLoadingImage.h"

void ReplayPlayer::Start() {
    ShowState();
    MainBattleManager* battle = MainBattleManager::current.get();
    if (!battle || replay_.mode != replay::Mode::Online) return;
    playback_.emplace(replay_.history, replay_.seat);
    playback_->Start(*battle);
    if (InGameLoadingImage::current) InGameLoadingImage::current->DisableWindow("", 0, 0, 0, 0, "");
    started_at_ = time().time;
}

void ReplayPlayer::OnDestroy() {
    engine().SetSpeed(1.0f);
    ClearReplay(engine());
}

void ReplayPlayer::Update() {
    Controls();
    MainBattleManager* battle = MainBattleManager::current.get();
    if (!battle || battle->GetEndCheck()) return;
    if (playback_) {
        const double since = (time().time - started_at_) * 1000.0;
        playback_->FeedUntil(*battle, static_cast<uint32_t>(std::min(since, 4.0e9)));
        // A match this device left before it ended: its history stops with no result. Without a window
        // nobody is there to leave the replay, so it ends here.
        if (playback_->finished() && HistoryPlayback::Settled(*battle) && engine().platform().headless() &&
            ++frames_after_history_ > kFramesAfterHistory)
            engine().Quit();
        return;
    }
    if (!replay_.autoplay) PlayChoices();
}

void ReplayPlayer::Controls() {
    const engine::Input& input = engine().input();
    MainBattleManager* battle = MainBattleManager::current.get();
    const int turn = battle ? battle->GetTurnCount() : 0;
    const void* hero = battle ? battle->GetPlayingHero() : nullptr;
    constexpr int kLast = static_cast<int>(std::size(kSpeeds)) - 1;
    bool changed = false;
    if (input.GetKeyDown(engine::Key::Space)) {
        paused_ = !paused_;
        stepping_ = false;
        changed = true;
    }
    if (input.GetKeyDown(engine::Key::Up) && speed_index_ < kLast) {
        ++speed_index_;
        changed = true;
    }
    if (input.GetKeyDown(engine::Key::Down) && speed_index_ > 0) {
        --speed_index_;
        changed = true;
    }
    if (input.GetKeyDown(engine::Key::Right)) {
        stepping_ = true;
        paused_ = false;
        step_from_turn_ = turn;
        step_from_hero_ = hero;
        changed = true;
    }
    // The next turn has begun: a hero other than the one stepped from acts, or the round moved on.
    if (stepping_ && hero && (hero != step_from_hero_ || turn != step_from_turn_)) {
        stepping_ = false;
        paused_ = true;
        changed = true;
    }
    if (battle && battle->GetEndCheck() && (paused_ || stepping_)) {
        paused_ = stepping_ = false;
        changed = true;
    }
    if (!changed) return;
    engine().SetSpeed(paused_ ? 0.0f : stepping_ ? kStepSpeed : kSpeeds[speed_index_]);
    ShowState();
}

void ReplayPlayer::ShowState() {
    if (!state_) return;
    const std::string speed = std::to_string(static_cast<int>(kSpeeds[speed_index_]));
    const std::string head = paused_ ? DeviceCaption(ShellCaption::ReplayPaused)
                                     : FormatCaption(DeviceCaption(ShellCaption::ReplayPlaying), {speed});
    state_->text = head + "   " + DeviceCaption(ShellCaption::ReplayKeys);
}

void ReplayPlayer::PlayChoices() {
    MainBattleManager* battle = MainBattleManager::current.get();
    HeroActor* acting = battle->GetPlayingHero();
    if (!acting || acting->GetTeam() != TeamIndex::TEAM1 || !battle->GetTargeting()) return;
    const auto turn = static_cast<uint32_t>(battle->GetTurnCount());
    // Choices of turns already gone (a turn that timed out after them) are passed over.
    while (next_choice_ < replay_.choices.size() && replay_.choices[next_choice_].turn < turn)
        ++next_choice_;
    while (next_choice_ < replay_.choices.size() && replay_.choices[next_choice_].turn == turn) {
        const replay::Choice& choice = replay_.choices[next_choice_++];
        if (choice.kind == replay::Choice::Kind::Buy) {
            battle->BuyItem(choice.item);
            continue;
        }
        // The skill as the skill bar would pick it, then the floor as the board's release gives it.
        battle->OnSkillClick(
            rules::GetSkillData(acting->GetHeroType(), choice.slot, [](int) { return std::string(); }));
        if (FloorManager* board = battle->m_FloorManager.get()) {
            board->SelectFloor(choice.floor);
            board->OnPointerReleased();
        }
        return;
    }
}
