#pragma once

#include <functional>
#include <string>

struct BattleShell;

// What `--open NAME` does in the battle scene: a step, asked each frame until it
// reports the window open. The shop and the options wait for the player's turn; the matchmaking
// chat and an invitation wait until the match server accepted the client. An empty
// function when the battle has no window of that name.
std::function<bool()> BattleWindowOpening(const BattleShell& shell, const std::string& window);
