#pragma once

#include <vector>

#include "engine/core/object.h"

namespace engine {

class Canvas;
class Scene;

// The enabled canvases, so the event system and a renderer need not walk the
// scene. Canvases add and remove themselves as they are enabled and disabled.
class CanvasRegistry {
  public:
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    // Root canvases of the scene in drawing order, bottom first: world canvases,
    // then screen canvases; each by sorting order, ties in the order enabled.
    std::vector<Canvas*> DrawOrder(const Scene& scene) const;

  private:
    std::vector<Ref<Canvas>> canvases_;
};

}  // namespace engine
