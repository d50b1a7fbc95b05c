/*
 * Computes where a stacking container puts each child and how much room the children need. Both
 * queries walk the active children in sibling order, adding up their own sizes with spacing
 * between neighbours. Nothing is stored or written to the children: RectPlacement asks for one
 * child's rectangle at a time, and each query adds the stack up afresh.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The size a child would have from its own anchors and size inside `parent`.
Vec2 OwnSize(const GameObject& child, const Rect& parent) {
    const auto* rt = child.GetComponent<RectTransform>();
    if (!rt) return parent.size();  // fills its parent
    // Anchors 0 to 1 with a sizeDelta of -20 in a parent 200 wide give 180; equal anchors leave
    // just sizeDelta. The span is taken from the whole parent, padding included.
    return (rt->anchorMax - rt->anchorMin) * parent.size() + rt->sizeDelta;
}

// 0, 0.5 or 1 of the free space goes before the block, by the alignment.
float AlongFraction(int index) {
    return static_cast<float>(index) * 0.5f;
}

}  // namespace

std::optional<Rect> LayoutGroup::ChildRect(const GameObject& child, const Rect& parent) const {
    if (!child.activeSelf() || child.parent() != &gameObject()) return std::nullopt;
    const bool vertical = axis_ == Axis::Vertical;
    const int main = vertical ? 1 : 0;
    float stack = 0.0f;
    float start = 0.0f;
    bool first = true;
    // The loop goes on after the child is found: `start` needs only the siblings before it, but
    // aligning the block needs the full length in `stack`.
    for (const auto& c : gameObject().children()) {
        if (!c->activeSelf()) continue;
        if (!first) stack += spacing;
        first = false;
        if (c.get() == &child) start = stack;
        stack += OwnSize(*c, parent)[main];
    }
    const Vec2 own = OwnSize(child, parent);
    const Vec2 inner_min = parent.min() + Vec2(padding.left, padding.bottom);
    const Vec2 inner_max = parent.max() - Vec2(padding.right, padding.top);
    const Vec2 inner = inner_max - inner_min;
    const float column = AlongFraction(AnchorColumn(childAlignment));  // 0 left .. 1 right
    const float row = AlongFraction(AnchorRow(childAlignment));        // 0 upper .. 1 lower

    Rect r;
    if (vertical) {
        // Vertical stacks run down from the top edge. With an inner height of 300 (y -150 to 150),
        // children of 40 and 60, spacing 10 and a middle row, stack is 110 and 95 stays free
        // above: the first child has y 15, the second (start 50) y -55.
        const float top = inner_max.y - (inner.y - stack) * row - start;
        r.height = own.y;
        r.y = top - own.y;
        r.width = fitChildrenAcross ? inner.x : own.x;
        r.x = fitChildrenAcross ? inner_min.x : inner_min.x + (inner.x - own.x) * column;
    } else {
        r.width = own.x;
        r.x = inner_min.x + (inner.x - stack) * column + start;
        r.height = fitChildrenAcross ? inner.y : own.y;
        // The row counts from the top while y grows upward, hence 1 - row.
        r.y = fitChildrenAcross ? inner_min.y : inner_min.y + (inner.y - own.y) * (1.0f - row);
    }
    return r;
}

Vec2 LayoutGroup::ContentSize() const {
    // Children with spread anchors are measured against the group's present rectangle, so their
    // share of the result depends on its current size.
    const Rect parent = RectPlacement::Of(gameObject()).local;
    const bool vertical = axis_ == Axis::Vertical;
    const int main = vertical ? 1 : 0;
    const int cross = 1 - main;
    float stack = 0.0f;
    float widest = 0.0f;
    bool first = true;
    for (const auto& c : gameObject().children()) {
        if (!c->activeSelf()) continue;
        if (!first) stack += spacing;
        first = false;
        const Vec2 own = OwnSize(*c, parent);
        stack += own[main];
        widest = std::max(widest, own[cross]);
    }
    const Vec2 pad(padding.left + padding.right, padding.top + padding.bottom);
    Vec2 out;
    out[main] = stack + pad[main];
    out[cross] = widest + pad[cross];
    return out;
}

}  // namespace engine
