#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "battle/rules/ReplayFile.h"
#include "engine/core/engine.h"

// Hands a replayed battle the frames its match had, each of its recorded duration, whatever the speed:
// the speed only says how fast they are played. Paced (in a window), each wall frame's clock step times
// the speed is credit, and every recorded frame the credit covers runs, drawn after the last of them;
// with too little credit the game holds (speed 0 pauses). Unpaced (headless), one runs per call. Once the
// recorded frames are all played the clock's step times the speed follows, as in a replay without them.
class RecordedFrames {
  public:
    // Credit beyond what the next frame needs is kept up to this many seconds of wall time, so that a slow
    // wall frame does not make the replay race afterwards.
    static constexpr double kMostLagSeconds = 0.25;

    explicit RecordedFrames(std::vector<replay::FrameRun> runs) : runs_(std::move(runs)) {}

    std::optional<engine::FedFrame> Next(float clock_seconds, float speed, bool paced);
    // Credit gathered so far goes (on a pause: playing on starts afresh).
    void DropCredit() { credit_ = 0; }
    bool played_all() const { return run_ >= runs_.size(); }

  private:
    float Peek() const { return runs_[run_].seconds; }
    void Pop();

    std::vector<replay::FrameRun> runs_;
    size_t run_ = 0;
    size_t used_in_run_ = 0;
    double credit_ = 0;
};
