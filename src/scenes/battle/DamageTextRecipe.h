#pragma once

#include "engine/core/prefab.h"

// The floating damage text, copied under the battle's screen canvas (1280×720): a
// 240 by 44 element centred on the projected point, the picture (36 units) just left
// of the centre and the text to its right, 26 units high with an outline. The seven
// pictures are "DamageIcon/0" to "DamageIcon/6" when the resources hold them (0
// physical, 1 magical, 2 even, 3 heal, 4 unused, 5 damage over time, 6 skill name),
// else plain marks in matching colours.
engine::PrefabRef MakeDamageTextTemplate();
