#pragma once

#include <SDL2/SDL_keycode.h>

#include <optional>

#include "engine/core/input.h"

namespace engine {

// The engine key an SDL key stands for, if any. The Android back key and Escape
// are both the back key (Escape).
std::optional<Key> KeyFromSdl(SDL_Keycode key);

// Pointer buttons: left 0, right 1, middle 2; none for the others.
std::optional<int> PointerButtonFromSdl(uint8_t button);

// Keys that repeat while held, as a text field expects of them.
bool RepeatsWhileHeld(Key key);

}  // namespace engine
