#pragma once

#include "content/icons/Canvas.h"

namespace icons {

// Draws the hero kind's own 3D model into a portrait canvas, head and shoulders seen
// from a little to the side and above. False when the kind has no model to draw.
bool DrawHeroFigure(Canvas& canvas, int hero_type);

}  // namespace icons
