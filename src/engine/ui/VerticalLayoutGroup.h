#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Stacks the children top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
  public:
    VerticalLayoutGroup() : LayoutGroup(Axis::Vertical) {}
};

}  // namespace engine
