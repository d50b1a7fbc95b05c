#pragma once

#include <functional>
#include <string>

struct LobbyShell;

// What `--open NAME` does in the lobby: a step, asked each frame until it reports the
// window open. A new player is first given `name` when one is set, as if typed into
// the name window (without one the window opens under the name question). An empty function when the lobby
// has no window of that name.
std::function<bool()> LobbyWindowOpening(const LobbyShell& shell, const std::string& window,
                                         const std::string& name);
