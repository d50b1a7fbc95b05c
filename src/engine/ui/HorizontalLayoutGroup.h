#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Lines the children up left to right.
class HorizontalLayoutGroup : public LayoutGroup {
  public:
    HorizontalLayoutGroup() : LayoutGroup(Axis::Horizontal) {}
};

}  // namespace engine
