/*
 * Computes a voice's gain and pan from distance and direction, keeping no state between calls.
 */
#include "engine/audio/SpatialMix.h"

#include <algorithm>
#include <cmath>

namespace engine {

VoiceMix ComputeVoiceMix(const SpatialSettings& settings, const Vec3& source,
                         const AudioListenerPose& listener) {
    const float volume = Clamp01(settings.volume);
    const float blend = Clamp01(settings.spatial_blend);
    // The floor keeps the division below from being 0 / 0, and the next line gives std::clamp the
    // ordered bounds it requires.
    const float min_distance = std::max(settings.min_distance, 1e-3f);
    const float max_distance = std::max(settings.max_distance, min_distance);

    const Vec3 offset = source - listener.position;
    const float distance = glm::length(offset);
    // With distances 1 and 500, a source 4 away gets 0.25 and one 1000 away gets 1 / 500.
    const float attenuation = min_distance / std::clamp(distance, min_distance, max_distance);
    float side = 0.0f;
    const float right_length = glm::length(listener.right);
    // A source at the listener's own position has no direction and stays centred.
    if (distance > 1e-6f && right_length > 1e-6f)
        side = std::clamp(glm::dot(offset / distance, listener.right / right_length), -1.0f, 1.0f);

    VoiceMix mix;
    mix.gain = volume * ((1.0f - blend) + blend * attenuation);
    mix.pan = blend * side;
    return mix;
}

}  // namespace engine
