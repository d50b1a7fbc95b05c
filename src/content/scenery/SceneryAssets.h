#pragma once

namespace engine {
class Resources;
}

// Registers the battle backdrops as "BackGround/0" (a meadow), "BackGround/1" (ruins) and
// "BackGround/2" (a graveyard at dusk); each is made when first loaded.
void RegisterSceneryAssets(engine::Resources& resources);
