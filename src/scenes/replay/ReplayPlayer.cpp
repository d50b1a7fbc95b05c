#include "scenes/replay/ReplayPlayer.h"

#include "battle/FloorManager.h"
#include "battle/MainBattleManager.h"
#include "engine/core/engine.h"
#include "heroes/HeroActor.h"
#include "heroes/tables/SkillTable.h"
#include "shell/InGameLoadingImage.h"

void ReplayPlayer::Start() {
    MainBattleManager* battle = MainBattleManager::current.get();
    if (!battle || replay_.mode != replay::Mode::Online) return;
    playback_.emplace(replay_.history, replay_.seat);
    playback_->Start(*battle);
    if (InGameLoadingImage::current) InGameLoadingImage::current->DisableWindow("", 0, 0, 0, 0, "");
    started_at_ = time().time;
}

void ReplayPlayer::Update() {
    MainBattleManager* battle = MainBattleManager::current.get();
    if (!battle || battle->GetEndCheck()) return;
    if (playback_) {
        const double since = (time().time - started_at_) * 1000.0;
        playback_->FeedUntil(*battle, static_cast<uint32_t>(std::min(since, 4.0e9)));
        return;
    }
    if (!replay_.autoplay) PlayChoices();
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
