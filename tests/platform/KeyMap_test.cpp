// Keys and buttons from SDL to the engine.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/platform/sdl/KeyMap.h"

namespace {

using engine::Key;

// Checks the pure translation functions between SDL's codes and the engine's, with no window or
// event loop. A table pairs each SDL key with the engine key expected, where nullopt means the
// engine does not take that key.
TEST(KeyMap, SdlKeysToEngineKeys) {
    struct Case {
        SDL_Keycode sdl;
        std::optional<Key> key;
    };
    // Two SDL keys may share one engine key: keypad Enter gives Return, and Android's back key
    // gives Escape.
    for (const Case& c :
         {Case{SDLK_ESCAPE, Key::Escape}, Case{SDLK_AC_BACK, Key::Escape}, Case{SDLK_RETURN, Key::Return},
          Case{SDLK_KP_ENTER, Key::Return}, Case{SDLK_BACKSPACE, Key::Backspace},
          Case{SDLK_DELETE, Key::Delete}, Case{SDLK_TAB, Key::Tab}, Case{SDLK_SPACE, Key::Space},
          Case{SDLK_LEFT, Key::Left}, Case{SDLK_RIGHT, Key::Right}, Case{SDLK_UP, Key::Up},
          Case{SDLK_DOWN, Key::Down}, Case{SDLK_HOME, Key::Home}, Case{SDLK_END, Key::End},
          Case{SDLK_F11, Key::F11}, Case{SDLK_a, std::nullopt}, Case{SDLK_F1, std::nullopt}})
        EXPECT_EQ(engine::KeyFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

// Button numbers are not SDL's: SDL counts middle as 2 and right as 3, the engine right as 1 and
// middle as 2.
TEST(KeyMap, ButtonsAndRepeats) {
    EXPECT_EQ(engine::PointerButtonFromSdl(SDL_BUTTON_LEFT), 0);
    EXPECT_EQ(engine::PointerButtonFromSdl(SDL_BUTTON_RIGHT), 1);
    EXPECT_EQ(engine::PointerButtonFromSdl(SDL_BUTTON_MIDDLE), 2);
    EXPECT_EQ(engine::PointerButtonFromSdl(SDL_BUTTON_X1), std::nullopt);
    EXPECT_TRUE(engine::RepeatsWhileHeld(Key::Backspace));
    EXPECT_TRUE(engine::RepeatsWhileHeld(Key::Left));
    EXPECT_FALSE(engine::RepeatsWhileHeld(Key::Escape));
    EXPECT_FALSE(engine::RepeatsWhileHeld(Key::Return));
}

}  // namespace
