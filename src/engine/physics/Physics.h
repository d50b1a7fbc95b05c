#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class BoxCollider;
class GameObject;

// Every layer bit set.
inline constexpr int32_t kAllLayers = -1;

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};  // world-space normal of the face the ray entered
    float distance = 0.0f;
    Ref<BoxCollider> collider;
    Ref<GameObject> gameObject;
};

// The colliders of the engine and the queries against them. Colliders join while
// they are enabled on an active object.
class Physics {
  public:
    // The nearest collider the ray enters within `max_distance` (infinity allowed) on a
    // layer whose bit is set in `layer_mask`. A collider the ray starts inside is not hit.
    // The direction need not be unit length; a zero direction hits nothing.
    std::optional<RaycastHit> Raycast(const Ray& ray, float max_distance, int32_t layer_mask) const;
    // A ray from the camera through a screen point in pixels (origin at the bottom left).
    std::optional<RaycastHit> RaycastFromScreen(
        const Camera& camera, Vec2 screen, int32_t layer_mask,
        float max_distance = std::numeric_limits<float>::infinity()) const;

    void Join(BoxCollider& collider);
    void Leave(BoxCollider& collider);
    size_t colliderCount() const { return colliders_.size(); }

  private:
    std::vector<BoxCollider*> colliders_;  // in the order they joined; ties go to the earlier one
};

}  // namespace engine
