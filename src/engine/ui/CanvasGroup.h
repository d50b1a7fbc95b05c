#pragma once

#include "engine/core/component.h"

namespace engine {

class GameObject;

// Alpha and interaction switches for a whole subtree. Groups multiply down the
// hierarchy unless one ignores the groups above it. A group that blocks no
// raycasts, or is fully transparent, lets the pointer through its subtree.
class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Combined over the enabled groups on the object and its parents.
    static float AlphaAt(const GameObject& object);
    static bool InteractableAt(const GameObject& object);
    static bool RaycastsAllowedAt(const GameObject& object);
};

}  // namespace engine
