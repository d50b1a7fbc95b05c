#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class GameObject;

// Places the active children of its object one after another, in sibling order,
// so moving a child first or last reorders the stack. Each child keeps its own
// size along the stacking axis (its sizeDelta); across it a child fills the
// container inside the padding, or keeps its size and lines up by
// `childAlignment`. The block of children lines up by `childAlignment` too.
class LayoutGroup : public Component {
  public:
    enum class Axis { Horizontal, Vertical };

    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool fitChildrenAcross = true;

    Axis axis() const { return axis_; }
    // The rectangle of `child` in its parent's own units (around the parent's
    // pivot), given that rectangle; none when the child takes no part.
    std::optional<Rect> ChildRect(const GameObject& child, const Rect& parent_rect) const;
    // Size the children need: the stack plus padding along the axis, the widest
    // child plus padding across it.
    Vec2 ContentSize() const;

  protected:
    explicit LayoutGroup(Axis axis) : axis_(axis) {}

  private:
    Axis axis_;
};

}  // namespace engine
