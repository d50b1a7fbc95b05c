/*
 * Connects an SDL window, its input and an OpenGL renderer to the engine. Open builds SDL, window,
 * context and renderer in that order, and a failure part way is unwound by the destructors of the
 * members made so far. Attach ties the result to an engine; then PollEvents turns SDL events into
 * queued input, and Render draws, swaps and paces a frame, until Detach takes the engine's links
 * away again. A screenshot path changes both: input is dropped, and a single frame is drawn, saved
 * and followed by a quit request.
 */
#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <thread>

#include "base/log.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/engine.h"
#include "engine/core/locale.h"
#include "engine/platform/gl/GlyphCache.h"
#include "engine/platform/gl/Renderer.h"
#include "engine/platform/gl/TextGlyphs.h"
#include "engine/platform/sdl/KeyMap.h"
#include "engine/platform/sdl/Screenshot.h"
#include "engine/platform/sdl/SdlAudioDevice.h"
#include "engine/platform/sdl/TtfFontFace.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

double WallSeconds() {
    using namespace std::chrono;
    // The steady clock does not jump when the system time is changed, so frame intervals stay
    // meaningful.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// SDL and SDL_ttf, started first and stopped last.
struct SdlPlatform::Session {
    ~Session() {
        // SDL_ttf is closed only if it started, and before SDL itself.
        if (ttf) TTF_Quit();
        SDL_Quit();
    }
    bool ttf = false;
};

struct SdlPlatform::Window {
    ~Window() {
        // The context belongs to the window, so it is deleted first.
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
    }
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

SdlPlatform::SdlPlatform(SdlPlatformSettings settings) : settings_(std::move(settings)) {}

SdlPlatform::~SdlPlatform() {
    // GL objects go while their context is still current.
    renderer_.reset();
    glyphs_.reset();
}

// Returns a platform that is ready to draw, or null with the reason in `error`. Missing fonts or
// sound do not fail here; Attach reports them as notes.
std::unique_ptr<SdlPlatform> SdlPlatform::Open(SdlPlatformSettings settings, std::string& error) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // An empty DISPLAY or WAYLAND_DISPLAY counts as unset. Naming a driver in SDL_VIDEODRIVER
    // skips this check, since such a driver may need neither.
    if ((!x11 || !*x11) && (!wayland || !*wayland) && !std::getenv("SDL_VIDEODRIVER")) {
        error = "no display to open a window on (DISPLAY is not set)";
        return nullptr;
    }
    std::unique_ptr<SdlPlatform> p(new SdlPlatform(std::move(settings)));
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        // No Session exists yet to do this; from the next step on, its destructor does.
        SDL_Quit();
        return nullptr;
    }
    p->session_ = std::make_unique<Session>();
    // A failure here is kept as ttf == false, and the window still opens without text.
    if (TTF_Init() == 0) p->session_->ttf = true;

    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    p->window_ = std::make_unique<Window>();
    p->window_->window =
        SDL_CreateWindow(p->settings_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(p->settings_.width, 1), std::max(p->settings_.height, 1),
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!p->window_->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    p->window_->context = SDL_GL_CreateContext(p->window_->window);
    if (!p->window_->context) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // The renderer builds its shaders through GL calls, which need a current context.
    SDL_GL_MakeCurrent(p->window_->window, p->window_->context);
    std::string why;
    p->renderer_ = Renderer::Create(GlslDialect::Desktop330, why);
    if (!p->renderer_) {
        error = "the renderer's shaders do not build: " + why;
        return nullptr;
    }
    return p;
}

// Gives the engine the window's size, the text glyphs and the sound device. Problems with text or
// sound are collected in notes_ and the run goes on without them.
void SdlPlatform::Attach(Engine& engine) {
    renderer_->SetLog(&engine.log());
    FollowWindowSize(engine);
    engine.screen().fullscreen = fullscreen_;

    std::string error;
    if (session_->ttf)
        glyphs_ = OpenTtfGlyphs(settings_.font_path, FontFaceFor(SystemLocale(engine.config())), error);
    // Called even when no glyphs were opened, in which case it passes null.
    UseGlyphs(engine, *renderer_, glyphs_.get());
    // `error` is empty when SDL_ttf never started, so the reason then comes from SDL_ttf itself.
    if (!glyphs_) {
        notes_.push_back("texts are not drawn: " + (error.empty() ? std::string(TTF_GetError()) : error));
    }

    if (settings_.audio) {
        if (auto device = SdlAudioDevice::Open(error)) {
            engine.Service<AudioSystem>().SetDevice(std::move(device));
        } else {
            notes_.push_back(error);
        }
    }
    SDL_StartTextInput();
}

void SdlPlatform::Detach(Engine& engine) {
    SDL_StopTextInput();
    // The mixer device goes now, while SDL is still up.
    if (auto* audio = engine.FindService<AudioSystem>())
        audio->SetDevice(std::make_unique<HeadlessAudioDevice>());
    // The engine and renderer let go of the glyphs before they are freed.
    UseGlyphs(engine, *renderer_, nullptr);
    glyphs_.reset();
    // The log belongs to the engine, while the renderer lives on with this platform.
    renderer_->SetLog(nullptr);
}

// The screen is sized in window points, the unit mouse events use. On a high-density display the
// drawable has more pixels, and Render asks for that size separately.
void SdlPlatform::FollowWindowSize(Engine& engine) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_->window, &w, &h);
    // A size of zero is ignored, so the screen keeps its last usable size.
    if (w <= 0 || h <= 0) return;
    engine.screen().Resize(w, h);
}

// Flips the window's state and copies it to the engine's screen. The copy matters: Render takes a
// difference between the two as a request to switch and would flip back on the next frame.
void SdlPlatform::ToggleFullscreen(Engine& engine) {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_->window, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    engine.screen().fullscreen = fullscreen_;
    FollowWindowSize(engine);
}

void SdlPlatform::PollEvents(Engine& engine) {
    // What Attach found, said once the program's log has its sinks.
    for (const std::string& note : notes_)
        engine.log().Warning(note);
    notes_.clear();
    Input& input = engine.input();
    // On a screen 720 high, a window y of 700 becomes 20.
    const auto pointer = [&](int x, int y) {
        // Window points from the top left to screen points from the bottom left.
        return Vec2(static_cast<float>(x), static_cast<float>(engine.screen().height - y));
    };
    SDL_Event e;
    if (!settings_.screenshot_path.empty()) {
        // A capture shows the scene as the run makes it: the mouse and keys do not reach it.
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) engine.Quit();
        return;
    }
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                engine.Quit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED) {
                    FollowWindowSize(engine);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // Nothing stays held while another window has the keyboard and mouse.
                    for (int b = 0; b < Input::kButtons; ++b)
                        input.QueuePointerButton(b, false);
                    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
                        input.QueueKey(static_cast<Key>(k), false);
                } else if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
                    input.QueuePointerLeave();
                } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    engine.Quit();
                }
                break;
            case SDL_MOUSEMOTION:
                input.QueuePointerMove(pointer(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (auto button = PointerButtonFromSdl(e.button.button)) {
                    // The position goes in first, so that the press or release happens where the
                    // click was, even without a motion event before it.
                    input.QueuePointerMove(pointer(e.button.x, e.button.y));
                    input.QueuePointerButton(*button, e.type == SDL_MOUSEBUTTONDOWN);
                }
                break;
            case SDL_MOUSEWHEEL:
                input.QueueScroll(e.wheel.preciseY);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool down = e.type == SDL_KEYDOWN;
                const SDL_Keycode sym = e.key.keysym.sym;
                const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
                // Alt+Enter is used up here: it is not queued as a key, so nothing in the scene
                // takes it for Enter.
                if (enter && (e.key.keysym.mod & KMOD_ALT)) {
                    // The repeat test keeps a held shortcut from flipping the window back and
                    // forth.
                    if (down && !e.key.repeat) ToggleFullscreen(engine);
                    break;
                }
                if (sym == SDLK_F11 && down && !e.key.repeat) ToggleFullscreen(engine);
                const auto key = KeyFromSdl(sym);
                if (!key) break;
                // Held keys send more key-down events. Keys that are not for editing ignore them
                // and simply stay down.
                if (e.key.repeat) {
                    // A held editing key acts again, as a press after a release.
                    if (down && RepeatsWhileHeld(*key)) {
                        input.QueueKey(*key, false);
                        input.QueueKey(*key, true);
                    }
                    break;
                }
                input.QueueKey(*key, down);
                break;
            }
            // Typed characters arrive here and not through the key events, so keyboard layout and
            // input method are already applied.
            case SDL_TEXTINPUT:
                input.QueueText(e.text.text);
                break;
            case SDL_TEXTEDITING:
                input.QueueComposition(e.edit.text);
                break;
            default:
                break;
        }
    }
}

// Sets how many display refreshes a swap waits for. Captures and fixed-step runs use 0, so the
// display does not slow them down.
void SdlPlatform::ApplySwapInterval(Engine& engine) {
    const bool unpaced = !settings_.screenshot_path.empty() || settings_.fixed_step;
    const int wanted = unpaced ? 0 : std::clamp(engine.screen().vsync_count, 0, 4);
    // The stored value starts at -1, which the clamp cannot produce, so the first frame always
    // sets the interval. It records what was asked for, so a refused interval is not tried again
    // every frame.
    if (wanted == swap_interval_) return;
    swap_interval_ = wanted;
    // Drivers that refuse an interval of 2 still sync every refresh; the clock paces the rest.
    if (SDL_GL_SetSwapInterval(wanted) != 0 && wanted > 1) SDL_GL_SetSwapInterval(1);
}

// Sleeps out the rest of a frame that came back from the swap too early. Captures return from
// Render before reaching this.
void SdlPlatform::PaceFrame(Engine& engine) {
    const int count = settings_.fixed_step ? 0 : std::clamp(engine.screen().vsync_count, 0, 4);
    const double now = WallSeconds();
    // The first frame has no earlier swap to measure from.
    if (count > 0 && last_swap_ > 0.0) {
        SDL_DisplayMode mode{};
        // Used when the display mode cannot be read or reports no rate.
        int refresh = 60;
        if (SDL_GetWindowDisplayMode(window_->window, &mode) == 0 && mode.refresh_rate > 0)
            refresh = mode.refresh_rate;
        // Without a working vertical sync (a virtual display, a driver that ignores the
        // interval) the frame is held back to the period it would have had.
        const double period = static_cast<double>(count) / refresh * 0.97;
        const double elapsed = now - last_swap_;
        if (elapsed < period) std::this_thread::sleep_for(std::chrono::duration<double>(period - elapsed));
    }
    // Read again after the sleep, so that the wait belongs to this frame and not to the next one.
    last_swap_ = WallSeconds();
}

void SdlPlatform::Render(Engine& engine) {
    // Game code asks for full screen by setting the screen's flag; the window follows here.
    if (engine.screen().fullscreen != fullscreen_) ToggleFullscreen(engine);
    const bool screenshot = !settings_.screenshot_path.empty();
    if (screenshot) {
        // Only the frame that is kept is drawn: a capture runs as fast as a headless run.
        if (screenshot_written_ || !screenshot_error_.empty()) return;
        // The small margin absorbs rounding in the summed time: 0.9999999 s counts as having
        // reached 1 s.
        if (engine.time().unscaled_time + 1e-6 < settings_.screenshot_after) return;
    }
    ApplySwapInterval(engine);
    PlaceInputMethod(engine);
    int w = 0, h = 0;
    // The renderer needs real pixels, which can be more than the window's points.
    SDL_GL_GetDrawableSize(window_->window, &w, &h);
    renderer_->Draw(engine, w, h);
    ++frames_drawn_;
    if (screenshot) {
        // The picture is read from the back buffer, whose contents are undefined after a swap, so
        // this path returns without swapping.
        TakeScreenshot(engine, w, h);
        engine.Quit();
        return;
    }
    SDL_GL_SwapWindow(window_->window);
    PaceFrame(engine);
}

void SdlPlatform::PlaceInputMethod(Engine& engine) {
    // The input method's candidate list opens by the focused text field.
    SDL_Rect rect{0, 0, 0, 0};
    // The rectangle stays zero unless the selected object has a focused InputField and a
    // RectTransform.
    if (auto* events = engine.FindService<EventSystem>(); events && events->selected()) {
        auto* field = events->selected()->GetComponent<InputField>();
        const RectTransform* box =
            field && field->isFocused() ? field->gameObject().GetComponent<RectTransform>() : nullptr;
        if (box) {
            const Rect r = box->screenRect();
            // SDL measures from the top left to the box's upper edge: with a screen height of 720,
            // y 100 and height 40, the result is 580.
            rect = {static_cast<int>(r.x),
                    static_cast<int>(static_cast<float>(engine.screen().height) - r.y - r.height),
                    static_cast<int>(r.width), static_cast<int>(r.height)};
        }
    }
    // SDL is told only about changes, not on every frame.
    if (rect.x == ime_rect_[0] && rect.y == ime_rect_[1] && rect.w == ime_rect_[2] && rect.h == ime_rect_[3])
        return;
    ime_rect_ = {rect.x, rect.y, rect.w, rect.h};
    // Losing focus stores the zero rectangle without sending it. Focusing the same field again
    // then differs from the stored one and is sent.
    if (rect.w > 0) SDL_SetTextInputRect(&rect);
}

void SdlPlatform::TakeScreenshot(Engine& engine, int drawable_width, int drawable_height) {
    const std::vector<uint8_t> rgb = ReadFramebufferRgb(drawable_width, drawable_height);
    std::string error;
    // Either result stops further captures, since Render checks both the written flag and the
    // error text. The callers can read the same two values after the run.
    if (WritePng(settings_.screenshot_path, drawable_width, drawable_height, rgb, error)) {
        screenshot_written_ = true;
        engine.log().Info("screenshot written to " + settings_.screenshot_path);
    } else {
        screenshot_error_ = error;
        engine.log().Error(error);
    }
}

}  // namespace engine
