#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "battle/rules/ReplayFile.h"
#include "engine/core/engine.h"

// Hands a replayed battle the frames its match had, each of its recorded duration, whatever the speed:
// the speed only says how many of them a drawn frame plays. In a window, at 1x one recorded frame runs in
// each drawn frame, at 2x and 4x two and four (drawn after the last of them), and paused none: the game
// holds. Headless, one runs per call. Once the recorded frames are all played the clock's step times the
// speed follows, as in a replay without them.
// A window match's frames followed the display's, so one recorded frame to a drawn one keeps its pace;
// the battle sees exactly the frames the match saw in between.
class RecordedFrames {
  public:
    explicit RecordedFrames(std::vector<replay::FrameRun> runs) : runs_(std::move(runs)) {}

    std::optional<engine::FedFrame> Next(float clock_seconds, float speed, bool paced);
    bool played_all() const { return run_ >= runs_.size(); }

  private:
    void Pop();

    std::vector<replay::FrameRun> runs_;
    size_t run_ = 0;
    size_t used_in_run_ = 0;
    // Recorded frames still to run before the next one is drawn.
    int owed_ = 0;
};
