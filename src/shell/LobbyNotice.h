#pragma once

#include <optional>

#include "content/texts/ShellCaptions.h"

// A notice for the main menu to show once the game is back in the lobby scene, left by a scene that
// ended for a reason the player should read there (a service: it outlives the scene that leaves it).
struct LobbyNotice {
    std::optional<ShellCaption> pending;
};
