#pragma once

#include "content/icons/Canvas.h"

namespace icons {

// Draws `draw` in a local frame (see Canvas::Frame): the usual way a motif is placed.
template <class Draw>
void Put(Canvas& c, Vec2 centre, float size, float deg, Draw&& draw, bool mirror = false) {
    Canvas::Frame frame(c, centre, size, deg, mirror);
    draw(c);
}

}  // namespace icons
