#pragma once

#include "scenes/LoadingScreenRecipe.h"
#include "scenes/UpdateWindowRecipe.h"
#include "scenes/battle/BattleOptionRecipe.h"
#include "scenes/battle/ConnectingScreenRecipe.h"
#include "scenes/battle/FriendInviteRecipe.h"

namespace engine {
class Scene;
}
class BackButton;
class MapLoader;

// The shell's part of the battle scene: the connecting screen with the matchmaking
// lobby and the friend invitation, the option window, the scene loader, the random
// background and the back key (which opens and closes the option window).
struct BattleShell {
    ConnectingScreen connecting;
    FriendInvite invite;
    BattleOptions options;
    LoadingScreen loading;
    UpdateWindowParts update;  // a refused version: back to the lobby
    MapLoader* map = nullptr;
    BackButton* back = nullptr;
};

BattleShell BuildBattleShell(engine::Scene& scene);
