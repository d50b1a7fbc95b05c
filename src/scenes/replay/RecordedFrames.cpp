/*
 * Walks runs of equal frames, handing out one duration per call and counting down to the frame
 * that gets drawn.
 */
#include "scenes/replay/RecordedFrames.h"

#include <algorithm>
#include <cmath>

std::optional<engine::FedFrame> RecordedFrames::Next(float clock_seconds, float speed, bool paced) {
    if (played_all()) return engine::FedFrame{clock_seconds * speed, true};
    if (speed <= 0.0f) {
        owed_ = 0;
        return std::nullopt;
    }
    const float seconds = runs_[run_].seconds;
    Pop();
    if (!paced) return engine::FedFrame{seconds, true};
    // At speed 4 this starts at 4: three frames come back undrawn, the fourth drawn.
    if (owed_ <= 0) owed_ = std::max(1, static_cast<int>(std::lround(speed)));
    --owed_;
    return engine::FedFrame{seconds, owed_ == 0 || played_all()};
}

void RecordedFrames::Pop() {
    if (++used_in_run_ < runs_[run_].count) return;
    used_in_run_ = 0;
    ++run_;
}
