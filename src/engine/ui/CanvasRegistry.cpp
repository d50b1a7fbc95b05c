/*
 * Keeps weak entries for the enabled canvases and sorts out the drawable ones on request.
 */
#include "engine/ui/CanvasRegistry.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/Canvas.h"

namespace engine {

void CanvasRegistry::Add(Canvas& canvas) {
    // Erasing first prevents duplicates and moves a canvas enabled again to the end, which decides
    // ties in DrawOrder; entries of destroyed canvases go too.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
    canvases_.emplace_back(&canvas);
}

void CanvasRegistry::Remove(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

std::vector<Canvas*> CanvasRegistry::DrawOrder(const Scene& scene) const {
    std::vector<Canvas*> out;
    for (const auto& ref : canvases_) {
        Canvas* c = ref.get();
        if (c && &c->scene() == &scene && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    }
    // Must be stable, or canvases of equal order could swap places.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->isWorldSpace() != b->isWorldSpace()) return a->isWorldSpace();
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

}  // namespace engine
