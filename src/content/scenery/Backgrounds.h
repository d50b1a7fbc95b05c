#pragma once

#include "engine/core/prefab.h"

namespace scenery {

// The three battle backdrops ("BackGround/0" to "BackGround/2"): a ground reaching past
// the camera's view, scenery round the boards (never on them) and the scene's light.
engine::PrefabRef MakeMeadowBackdrop();     // a summer meadow with trees, rocks and a cottage
engine::PrefabRef MakeRuinsBackdrop();      // ruins of a temple: broken columns, walls, an arch
engine::PrefabRef MakeGraveyardBackdrop();  // a graveyard at dusk: tombstones, dead trees, fog

}  // namespace scenery
