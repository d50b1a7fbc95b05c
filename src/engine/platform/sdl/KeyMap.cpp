/*
 * Translates SDL key codes and mouse buttons into the engine's own values and tells which engine
 * keys repeat. The functions are plain switches without state, and input with no counterpart gives
 * nullopt, which callers must check.
 */
#include "engine/platform/sdl/KeyMap.h"

#include <SDL2/SDL_mouse.h>

namespace engine {

std::optional<Key> KeyFromSdl(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        // The main Enter key, its second variant and the keypad's all become one key, so the
        // engine cannot tell them apart.
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_F11:
            return Key::F11;
        default:
            return std::nullopt;
    }
}

std::optional<int> PointerButtonFromSdl(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        // SDL numbers the buttons left 1, middle 2, right 3, so subtracting one would swap right
        // and middle.
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return std::nullopt;
    }
}

// Keys not listed, such as Return, Tab, Home and End, give false.
bool RepeatsWhileHeld(Key key) {
    switch (key) {
        case Key::Backspace:
        case Key::Delete:
        case Key::Left:
        case Key::Right:
        case Key::Up:
        case Key::Down:
            return true;
        default:
            return false;
    }
}

}  // namespace engine
