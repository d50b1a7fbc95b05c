#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Physics;

// A box in its object's local space, hit by ray casts on its object's layer while the
// component is enabled and its object is active. It follows the object's world
// transform, rotation and scale included.
class BoxCollider : public Component {
  public:
    Vec3 center{0.0f};
    Vec3 size{1.0f};  // full extents; the sign of each axis is ignored

    ~BoxCollider() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    Physics* physics_ = nullptr;  // set while registered
};

}  // namespace engine
