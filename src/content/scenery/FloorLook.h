#pragma once

#include <array>

#include "engine/render/render_data.h"

namespace engine {
class GameObject;
}

// How a board floor looks: a bevelled stone tile and its three materials, indexed by
// FLOORTYPE (dark stone when it cannot be chosen, glowing blue when it can, bright
// orange where the aimed skill would strike).
struct FloorLook {
    engine::MeshPtr tile;
    std::array<engine::MaterialPtr, 3> materials;
};

// The tile is `size` across; its top sits just above the ground so heroes stand on it.
FloorLook MakeFloorLook(float size);

// The marker under the acting hero: a glowing ring on the ground that turns slowly,
// added under the scene's selection object.
void BuildSelectionMarker(engine::GameObject& selecter);
