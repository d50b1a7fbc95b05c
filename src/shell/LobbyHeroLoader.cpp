/*
 * Checks each frame for a running match, then destroys its own object.
 */
#include "shell/LobbyHeroLoader.h"

#include "battle/MainBattleManager.h"
#include "engine/core/scene.h"

void LobbyHeroLoader::Update() {
    if (MainBattleManager::current && MainBattleManager::current->GetPlayingGame())
        scene().Destroy(gameObject());
}
