#pragma once

#include <cstdint>
#include <vector>

#include "battle/rules/ReplayFile.h"
#include "engine/core/component.h"
#include "scenes/replay/TurnClock.h"

// Saves the match the battle scene plays as a replay in the profile's folder once it ends (or when the
// scene goes before it ended, noting how long it was played, so that its replay stops there too), when
// the program keeps replays. It notes how far into its turn each of the player's choices came, so that
// the replay makes it as late, and the duration of every frame from the match's start on, so that the
// replay plays the same frames. It updates after the battle controller.
class ReplaySaver : public engine::Component {
  public:
    void Update() override;
    void OnDestroy() override;

  private:
    void Save();

    TurnClock clock_;
    std::vector<replay::FrameRun> frames_;
    uint64_t frame_count_ = 0;
    // Past the file's limits: no frames are kept (a list that stops short would replay the rest at
    // another pace than the match had anyway).
    bool frames_dropped_ = false;
};
