#pragma once

#include "engine/core/math.h"
#include "engine/core/prefab.h"

inline constexpr engine::Vec2 kDamageTextSize{280.0f, 52.0f};

// The floating damage text, copied under the battle's screen canvas (1280×720): a
// 280 by 52 element centred on the projected point, the picture (40 units) just left
// of the centre and the text to its right, 34 units high with a dark outline. The seven
// pictures are "DamageIcon/0" to "DamageIcon/6" when the resources hold them (0
// physical, 1 magical, 2 even, 3 heal, 4 unused, 5 damage over time, 6 skill name),
// else plain marks in matching colours.
engine::PrefabRef MakeDamageTextTemplate();
