#pragma once

#include <functional>

#include "scenes/LoadingScreenRecipe.h"
#include "scenes/UpdateWindowRecipe.h"
#include "scenes/lobby/MainMenuRecipe.h"
#include "scenes/lobby/NameWindowRecipe.h"
#include "scenes/lobby/OptionsWindowRecipe.h"
#include "scenes/lobby/QuitWindowRecipe.h"
#include "scenes/lobby/RankingWindowRecipe.h"
#include "scenes/lobby/ReplaysWindowRecipe.h"
#include "scenes/lobby/RosterWindowRecipe.h"
#include "scenes/lobby/StoryScreenRecipe.h"

namespace engine {
class Scene;
}
class BackButton;
class SeatProbe;

// What the lobby's play buttons do, given by the scene builder.
struct LobbyActions {
    // Solo (true) or online (false); empty: PlayFromLobby.
    std::function<void(bool solo)> play;
    // The story battle button; empty: the button is not shown.
    std::function<void()> story_battle;
};

// Stores the solo or online choice and loads the battle scene behind the loading screen.
void PlayFromLobby(bool solo);

// Canvas orders of the lobby's screens.
inline constexpr int kLobbyMenuOrder = 0;
inline constexpr int kLobbyWindowOrder = 10;
inline constexpr int kLobbyStoryOrder = 20;

// Every screen of the lobby with its buttons wired: the main menu, the windows it
// opens, the story screen, the scene loader and the back key.
struct LobbyShell {
    MainMenu menu;
    NameWindow name;
    RosterWindow roster;
    RankingWindow ranking;
    OptionsWindow options;
    QuitWindow quit;
    ReplaysWindow replays;
    UpdateWindowParts update;  // a refused version
    StoryScreen story;
    LoadingScreen loading;
    BackButton* back = nullptr;
    SeatProbe* probe = nullptr;  // whether a running match keeps the held seat
};

LobbyShell BuildLobbyShell(engine::Scene& scene, const LobbyActions& actions = {});
