#include "scenes/replay/ReplayChoices.h"

#include <string>

#include "battle/FloorManager.h"
#include "battle/MainBattleManager.h"
#include "engine/core/engine.h"
#include "heroes/HeroActor.h"
#include "heroes/tables/SkillTable.h"

void ReplayChoices::Update() {
    MainBattleManager* battle = MainBattleManager::current.get();
    clock_.Observe(battle);
    clock_.Advance(time().unscaled_delta_time);
    // A replay held where its player left keeps the battle switched off.
    if (!battle || !battle->enabled() || battle->GetEndCheck()) return;
    HeroActor* acting = battle->GetPlayingHero();
    if (!acting || acting->GetTeam() != TeamIndex::TEAM1 || !battle->GetTargeting()) return;
    const auto turn = static_cast<uint32_t>(battle->GetTurnCount());
    // Choices of turns already gone (a turn that timed out after them) are passed over.
    while (next_ < choices_.size() && choices_[next_].turn < turn)
        ++next_;
    while (next_ < choices_.size() && choices_[next_].turn == turn &&
           clock_.into_turn() >= choices_[next_].after_seconds) {
        const replay::Choice& choice = choices_[next_++];
        if (choice.kind == replay::Choice::Kind::Buy) {
            battle->BuyItem(choice.item);
            continue;
        }
        // The skill as the skill bar would pick it (the bar itself takes no clicks in a replay), then
        // the floor as the board's release gives it.
        battle->SetUsingSkill(
            rules::GetSkillData(acting->GetHeroType(), choice.slot, [](int) { return std::string(); }));
        if (FloorManager* board = battle->m_FloorManager.get()) {
            board->SelectFloor(choice.floor);
            board->OnPointerReleased();
        }
        return;
    }
}
