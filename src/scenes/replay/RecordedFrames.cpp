#include "scenes/replay/RecordedFrames.h"

#include <algorithm>

std::optional<engine::FedFrame> RecordedFrames::Next(float clock_seconds, float speed, bool paced) {
    if (played_all()) return engine::FedFrame{clock_seconds * speed, true};
    if (speed <= 0.0f) {
        credit_ = 0;
        return std::nullopt;
    }
    const float seconds = Peek();
    if (!paced) {
        Pop();
        return engine::FedFrame{seconds, true};
    }
    credit_ += static_cast<double>(clock_seconds) * speed;
    credit_ = std::min(credit_, seconds + kMostLagSeconds * speed);
    if (credit_ < seconds) return std::nullopt;
    credit_ -= seconds;
    Pop();
    // Drawn unless the credit left covers the next frame too (which then runs at once, in this wall frame).
    const bool draw = played_all() || credit_ < Peek();
    return engine::FedFrame{seconds, draw};
}

void RecordedFrames::Pop() {
    if (++used_in_run_ < runs_[run_].count) return;
    used_in_run_ = 0;
    ++run_;
}
