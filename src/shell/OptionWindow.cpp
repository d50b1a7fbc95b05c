/*
 * Leaves the battle through the scene's current SceneLoader, or quits the program directly.
 */
#include "shell/OptionWindow.h"

#include "engine/core/engine.h"
#include "shell/SceneLoader.h"

void OptionWindow::OnGotoLobby() {
    if (SceneLoader::current) SceneLoader::current->OnPlay("1.Lobby");
}

void OptionWindow::OnExitClick() {
    engine().Quit();
}
