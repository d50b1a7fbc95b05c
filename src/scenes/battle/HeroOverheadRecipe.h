#pragma once

#include "engine/core/prefab.h"

namespace engine {
class GameObject;
}
class HeroWorldUI;

// Height of the overhead display's lower edge above the hero's feet, in world units.
inline constexpr float kOverheadHeight = 2.4f;

// The overhead display of a hero, as a world canvas under `hero` at scale 0.009 (300 by
// 280 canvas units, 2.7 by 2.5 world units, its lower edge centred over the hero):
//   - the order number at the lower left, the HP bar and under it the SP bar to its right;
//   - the buff icon row above the bars, left aligned, 42 units per icon;
//   - the counter label above the buff row, centred, orange;
//   - the speech bubble at the top, hidden until a message comes.
// The display turns with the main camera; pointing at its bars shows the hero in the
// acting-hero panel.
HeroWorldUI& BuildHeroOverheadDisplay(engine::GameObject& hero, float height = kOverheadHeight);
