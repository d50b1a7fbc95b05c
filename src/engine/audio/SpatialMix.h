#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/core/math.h"

namespace engine {

// Where the sound is heard from: the main camera's position and right axis.
struct AudioListenerPose {
    Vec3 position{0.0f};
    Vec3 right{1.0f, 0.0f, 0.0f};
};

struct SpatialSettings {
    float volume = 1.0f;          // 0..1
    float spatial_blend = 0.0f;   // 0: flat (no pan, no fall-off), 1: fully positional
    float min_distance = 1.0f;    // full loudness up to here
    float max_distance = 500.0f;  // no further fall-off beyond
};

// Gain and pan of a source at `source` for the listener. The positional part falls off
// as min_distance / distance and pans by the side the source is on; the spatial blend
// mixes it with the flat sound, so 0.5 is half of each.
VoiceMix ComputeVoiceMix(const SpatialSettings& settings, const Vec3& source,
                         const AudioListenerPose& listener);

}  // namespace engine
