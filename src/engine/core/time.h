#pragma once

#include <cstdint>

namespace engine {

// Frame timing as components read it. Scaled values follow `time_scale` (a hit-stop
// lowers it); unscaled values follow the wall clock or the fixed headless step.
struct Time {
    float delta_time = 0.0f;           // scaled seconds of this frame
    float unscaled_delta_time = 0.0f;  // real seconds of this frame
    double time = 0.0;                 // scaled seconds since start
    double unscaled_time = 0.0;        // real seconds since start
    float time_scale = 1.0f;
    int64_t frame_count = 0;  // frames started so far; the first frame is 1

    // Starts a frame of `unscaled_dt` real seconds.
    void Advance(float unscaled_dt) {
        unscaled_delta_time = unscaled_dt;
        delta_time = unscaled_dt * time_scale;
        time += delta_time;
        unscaled_time += unscaled_dt;
        ++frame_count;
    }
    // A frame in which the game's time stands still: nothing of it is counted.
    void Hold() {
        unscaled_delta_time = 0.0f;
        delta_time = 0.0f;
    }
};

}  // namespace engine
