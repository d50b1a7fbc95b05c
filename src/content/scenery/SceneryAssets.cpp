/*
 * Ties the names the backdrops are loaded by to the functions that make them; the functions
 * themselves are handed over, so nothing is built during registration.
 */
#include "content/scenery/SceneryAssets.h"

#include "content/scenery/Backgrounds.h"
#include "engine/resources/Resources.h"

void RegisterSceneryAssets(engine::Resources& resources) {
    resources.RegisterPrefabGenerator("BackGround/0", scenery::MakeMeadowBackdrop);
    resources.RegisterPrefabGenerator("BackGround/1", scenery::MakeRuinsBackdrop);
    resources.RegisterPrefabGenerator("BackGround/2", scenery::MakeGraveyardBackdrop);
}
