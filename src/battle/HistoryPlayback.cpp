/*
 * Replays a recorded match by calling the battle controller's receive operations in their stored
 * order. Start sets up both rosters as one seat sees them; after that the feeding methods move a
 * single cursor, fed_, through the steps. The cursor never goes back, so a step is handed over at
 * most once. RebuildBattle feeds up to a given step, then runs engine frames until Settled reports
 * that the controller has caught up.
 */
#include "battle/HistoryPlayback.h"

#include <algorithm>
#include <utility>

#include "battle/MainBattleManager.h"
#include "engine/core/engine.h"

// A seat above 1 becomes 1, which keeps 1 - seat_ a valid index for the other player.
HistoryPlayback::HistoryPlayback(history::MatchHistory history, uint8_t seat)
    : history_(std::move(history)), seat_(seat > 1 ? 1 : seat) {}

void HistoryPlayback::Start(MainBattleManager& battle) {
    const history::Seat& other = history_.seats[1 - seat_];
    battle.OnStartingSetting(other.rank_image, other.name);
    battle.SetOnlineUserNum(history::UserNumberOf(seat_));
    battle.OnlineGameStart(history_.seats[seat_].roster, other.roster);
}

void HistoryPlayback::SkipTo(size_t count) {
    // With 10 steps and fed_ at 4, a count of 12 gives 10, while a count of 2 leaves 4.
    fed_ = std::max(fed_, std::min(count, history_.steps.size()));
}

void HistoryPlayback::FeedUpTo(MainBattleManager& battle, size_t end) {
    while (fed_ < end && fed_ < history_.steps.size())
        Feed(battle, history_.steps[fed_++]);
    // An echoed move and the turn list sent with it travel together: the device takes the list in the
    // frame after the echo, before the action's first strike, so no rebuild stops between them.
    const auto& steps = history_.steps;
    if (fed_ > 0 && fed_ < steps.size() && steps[fed_ - 1].kind == history::StepKind::Move &&
        steps[fed_].kind == history::StepKind::TurnList)
        Feed(battle, steps[fed_++]);
}

void HistoryPlayback::FeedUntil(MainBattleManager& battle, uint32_t at_ms) {
    // Stops at the first step later than at_ms, so the steps have to be in time order.
    while (fed_ < history_.steps.size() && history_.steps[fed_].at_ms <= at_ms)
        Feed(battle, history_.steps[fed_++]);
}

void HistoryPlayback::Feed(MainBattleManager& battle, const history::Step& step) {
    switch (step.kind) {
        case history::StepKind::TurnList:
            battle.OnlineTurnListRecv(step.entries, step.closing);
            return;
        case history::StepKind::Move:
            battle.OnlineMoveRecv(step.skill, history::BoardAsSeenBy(step.board, seat_), step.floor);
            return;
        case history::StepKind::Buy:
            battle.OnlineBuyRecv(step.item);
            return;
        case history::StepKind::Exit:
            // Only the player who stayed was told; for the one who left the match simply stops.
            if (step.player != seat_) battle.OnlineExitRecv();
            return;
    }
}

bool HistoryPlayback::Settled(const MainBattleManager& battle) {
    // The end is tested first, so steps still held cannot keep a finished match unsettled.
    if (battle.GetEndCheck()) return true;
    if (battle.GetHeldOnlineSteps() != 0) return false;
    return !battle.GetPlayingHero() || battle.GetTargeting();
}

int RebuildBattle(engine::Engine& engine, HistoryPlayback& playback, size_t end, int max_frames) {
    MainBattleManager* battle = MainBattleManager::current.get();
    if (!battle) return -1;
    playback.FeedUpTo(*battle, end);
    for (int frames = 0; frames <= max_frames; ++frames) {
        // A frame can change the scene, so the controller is looked up again before each use.
        battle = MainBattleManager::current.get();
        if (!battle) return -1;
        if (HistoryPlayback::Settled(*battle)) return frames;
        engine.RunFrame();
    }
    return -1;
}
