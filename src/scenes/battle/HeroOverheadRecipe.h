#pragma once

#include "engine/core/math.h"
#include "engine/core/prefab.h"

namespace engine {
class GameObject;
}
class HeroWorldUI;

// Height of the overhead display's lower edge above the hero's feet, in world units.
inline constexpr float kOverheadHeight = 2.4f;
// The display's canvas: at scale 0.009 about 2.3 by 2.1 world units, narrower than the 3
// units between floors so that neighbours' displays keep apart also when a far camera
// draws them larger than that to keep them readable.
inline constexpr engine::Vec2 kOverheadCanvasSize{258.0f, 228.0f};

// The overhead display of a hero, as a world canvas under an anchor over `hero` (its
// lower edge centred over the hero) that keeps its size on screen in a readable band
// (OverheadScreenSize), in canvas units from its lower left:
//   - the order number in a badge with a rim of the hero's side (0..54 across);
//   - the HP bar (46 high, in the side's colour) and under it the SP bar (32 high, blue),
//     framed, their values written inside in outlined white;
//   - above them, 86 units up, the buff icons from the left and the counter label at
//     the right end, so that the whole display stays under 135 units high and does not
//     reach the bars of the hero standing behind (about 160 units higher on screen);
//   - the speech bubble on top, hidden until a message comes.
// The display turns with the main camera; pointing at its bars shows the hero in the
// acting-hero panel.
HeroWorldUI& BuildHeroOverheadDisplay(engine::GameObject& hero, float height = kOverheadHeight);
