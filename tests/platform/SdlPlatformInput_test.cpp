// The window backend's events as the engine sees them: the pointer from the bottom
// left, buttons, keys and their repeats, typed and composed text, full screen on
// Alt+Enter, the window's size, and closing.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "common/VirtualDisplay.h"
#include "engine/core/engine.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "support/DriverAllocations.h"

namespace {

using engine::Key;

// Feeds made-up SDL events into the real queue and checks the input state the engine derives from
// them. The static helpers build single events, Deliver pushes a batch and runs the frames that
// carry it through, and the tests then read input() or screen(). Down and up states belong to one
// frame, so they have to be checked before the next Deliver. Each test has its own engine and
// window on a display shared by the suite.
class SdlPlatformInputTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        display_ = std::make_unique<testing_support::VirtualDisplay>();
        if (display_->ok()) display_->UseInThisProcess();
    }
    static void TearDownTestSuite() { display_.reset(); }
    void SetUp() override {
        ASSERT_TRUE(display_->ok()) << display_->error();
        engine::SdlPlatformSettings settings;
        settings.width = 320;
        settings.height = 240;
        settings.audio = false;
        std::string error;
        auto platform = engine::SdlPlatform::Open(settings, error);
        ASSERT_TRUE(platform) << error;
        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{}, std::move(platform));
        // Frames need not wait for the display, which keeps the many RunFrame calls short.
        engine_->screen().vsync_count = 0;
        // Pumping first brings the pending window events into the queue, so that the flush can
        // remove them; left there, they could mix with the events of a test.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own opening events
    }
    void TearDown() override { engine_.reset(); }

    // Events read in one frame reach the input state at the start of the next.
    void Deliver(std::initializer_list<SDL_Event> events) {
        // Each event is copied because SDL_PushEvent takes a pointer to non-const, which the list
        // cannot give; SDL then keeps a copy of its own.
        for (SDL_Event e : events)
            SDL_PushEvent(&e);
        engine_->RunFrame();
        engine_->RunFrame();
    }
    // Coordinates are SDL's, counted from the top left of the window.
    static SDL_Event Motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    static SDL_Event Button(bool down, uint8_t button, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // SDL reports a held key as further key-down events with `repeat` set, so a repeat is built
    // with `down` true.
    static SDL_Event KeyEvent(bool down, SDL_Keycode key, uint16_t mod = 0, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        return e;
    }
    // Typed and composed text lie in different members of the event union, so the type decides
    // which buffer to fill. SDL_strlcpy cuts text that is too long and keeps the closing zero.
    static SDL_Event TextEvent(Uint32 type, const char* text) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_TEXTINPUT) {
            SDL_strlcpy(e.text.text, text, sizeof e.text.text);
        } else {
            SDL_strlcpy(e.edit.text, text, sizeof e.edit.text);
        }
        return e;
    }

    engine::Input& input() { return engine_->input(); }
    static inline std::unique_ptr<testing_support::VirtualDisplay> display_;
    testing_support::DriverAllocations driver_;  // for the whole test, from before SetUp to after TearDown
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(SdlPlatformInputTest, ThePointerCountsFromTheBottomLeft) {
    EXPECT_EQ(engine_->screen().width, 320);
    EXPECT_EQ(engine_->screen().height, 240);
    Deliver({Motion(100, 20)});
    // The window is 240 high, so 20 from the top is 220 from the bottom.
    EXPECT_EQ(input().pointerPosition(), engine::Vec2(100.0f, 220.0f));
    Deliver({Button(true, SDL_BUTTON_LEFT, 30, 40)});
    EXPECT_TRUE(input().GetMouseButtonDown(0));
    // The button event brings its own position: the pointer moves to 240 - 40 = 200 without a
    // motion event.
    EXPECT_EQ(input().pointerPosition(), engine::Vec2(30.0f, 200.0f));
    // A release and a press of different buttons in one batch must both show in the same frame.
    Deliver({Button(false, SDL_BUTTON_LEFT, 30, 40), Button(true, SDL_BUTTON_RIGHT, 30, 40)});
    EXPECT_TRUE(input().GetMouseButtonUp(0));
    EXPECT_TRUE(input().GetMouseButtonDown(1));
}

TEST_F(SdlPlatformInputTest, KeysRepeatsAndText) {
    Deliver({KeyEvent(true, SDLK_ESCAPE)});
    EXPECT_TRUE(input().GetKeyDown(Key::Escape));
    Deliver({KeyEvent(false, SDLK_ESCAPE), KeyEvent(true, SDLK_BACKSPACE)});
    EXPECT_TRUE(input().GetKeyUp(Key::Escape));
    EXPECT_TRUE(input().GetKeyDown(Key::Backspace));
    // A held Backspace acts again with each repeat; a held Escape does not.
    Deliver({KeyEvent(true, SDLK_BACKSPACE, 0, true)});
    EXPECT_TRUE(input().GetKeyDown(Key::Backspace));
    // The press itself counts as down, so this batch is let pass; the next holds only a repeat,
    // and a down state there could come from nothing else.
    Deliver({KeyEvent(true, SDLK_ESCAPE), KeyEvent(true, SDLK_ESCAPE, 0, true)});
    Deliver({KeyEvent(true, SDLK_ESCAPE, 0, true)});
    EXPECT_FALSE(input().GetKeyDown(Key::Escape));
    // The ignored repeat does not release the key: it is still held.
    EXPECT_TRUE(input().GetKey(Key::Escape));

    // An unfinished syllable is shown as composition only; the finished one then arrives as text
    // input and clears it.
    Deliver({TextEvent(SDL_TEXTEDITING, "ㅎ")});
    EXPECT_EQ(input().composition(), "ㅎ");
    Deliver({TextEvent(SDL_TEXTINPUT, "한")});
    EXPECT_EQ(input().textInput(), "한");
    EXPECT_EQ(input().composition(), "");
}

// Goes through the switch in both directions, on with Alt+Enter and off with F11. The plain Return
// at the end shows that only the combination is held back, not the key.
TEST_F(SdlPlatformInputTest, AltEnterSwitchesFullScreenInsteadOfPressingReturn) {
    Deliver({KeyEvent(true, SDLK_RETURN, KMOD_LALT)});
    EXPECT_FALSE(input().GetKeyDown(Key::Return));
    EXPECT_TRUE(engine_->screen().fullscreen);
    // Return is released in this batch so that the last press is a new one.
    Deliver({KeyEvent(false, SDLK_RETURN, KMOD_LALT), KeyEvent(true, SDLK_F11)});
    EXPECT_FALSE(engine_->screen().fullscreen);
    Deliver({KeyEvent(false, SDLK_F11), KeyEvent(true, SDLK_RETURN)});
    EXPECT_TRUE(input().GetKeyDown(Key::Return));
}

TEST_F(SdlPlatformInputTest, TheScreenFollowsTheWindowAndClosingQuits) {
    engine_->screen().render_width = 160;  // half resolution
    engine_->screen().render_height = 120;
    // The platform keeps its window to itself, but its GL context is current on this thread, and
    // SDL can name the window from that.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_TRUE(window);
    SDL_SetWindowSize(window, 640, 480);
    // The display server answers a resize in its own time, so frames are run until the new size
    // arrives, for at least half a second before giving up.
    for (int i = 0; i < 50 && engine_->screen().width != 640; ++i) {
        SDL_Delay(10);
        engine_->RunFrame();
    }
    EXPECT_EQ(engine_->screen().width, 640);
    EXPECT_EQ(engine_->screen().height, 480);
    // The ratio to the window is kept, not the number: 160 of 320 becomes 320 of 640.
    EXPECT_EQ(engine_->screen().render_width, 320);  // still half
    EXPECT_EQ(engine_->screen().render_height, 240);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Deliver({quit});
    EXPECT_TRUE(engine_->quitRequested());
}

}  // namespace
