/*
 * Sets a turn's start to the time played when the acting hero or turn count changes, ignoring
 * heroless moments.
 */
#include "scenes/replay/TurnClock.h"

#include "battle/MainBattleManager.h"

void TurnClock::Observe(const MainBattleManager* battle) {
    const void* hero = battle ? battle->GetPlayingHero() : nullptr;
    if (!hero) return;
    const int turn = battle->GetTurnCount();
    if (hero == hero_ && turn == turn_) return;
    hero_ = hero;
    turn_ = turn;
    turn_started_at_ = played_;
}
