#pragma once

#include <cstddef>
#include <cstdint>

#include "battle/rules/MatchHistory.h"

namespace engine {
class Engine;
}
class MainBattleManager;

// Plays a match history into the battle controller as the device on one seat received it: the start
// (both rosters, that seat's user number, the opponent's banner), then each step handed to the same
// operations the receive dispatch calls. The controller holds every step until its device has played out
// what came before, so handing over many at once rebuilds the battle exactly as live play built it.
class HistoryPlayback {
  public:
    HistoryPlayback(history::MatchHistory history, uint8_t seat);

    const history::MatchHistory& history() const { return history_; }
    uint8_t seat() const { return seat_; }
    // Steps handed to the controller so far.
    size_t fed() const { return fed_; }
    bool finished() const { return fed_ == history_.steps.size(); }

    // Sets the online match up on `battle` (once, before any step).
    void Start(MainBattleManager& battle);
    // The battle already has the first `count` steps (it played them live before its connection was
    // lost): feeding goes on after them.
    void SkipTo(size_t count);
    // Hands over the steps up to (not including) `end`, and the turn list of a move it would cut off.
    void FeedUpTo(MainBattleManager& battle, size_t end);
    // Hands over every step sent by `at_ms` milliseconds into the match.
    void FeedUntil(MainBattleManager& battle, uint32_t at_ms);

    // Nothing handed over is still waiting and no action is playing out (or the match is over).
    static bool Settled(const MainBattleManager& battle);

  private:
    void Feed(MainBattleManager& battle, const history::Step& step);

    history::MatchHistory history_;
    uint8_t seat_ = 0;
    size_t fed_ = 0;
};

// Rebuilds the battle up to step `end` as fast as the engine's frames run: hands the steps over, then
// runs frames (the headless fixed step) until they are carried out. Returns the frames run, or -1 when
// the battle had not settled after `max_frames`. The battle scene must be loaded and started.
int RebuildBattle(engine::Engine& engine, HistoryPlayback& playback, size_t end, int max_frames = 1 << 20);
