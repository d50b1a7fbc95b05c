/*
 * Runs the engine in a browser page: WebGL 2 drawing, OpenAL sound, stb fonts and the page's
 * input. Open makes the context and the renderer, Attach connects them to an engine and starts
 * listening, and Detach undoes that. The event callbacks only append to events_; PollEvents first
 * brings the screen size up to date and then applies the queue, since positions are flipped with
 * the screen's height. RunInBrowser hands the engine to the browser's loop, which calls
 * RunOneFrame until the game quits.
 */
#include "engine/platform/web/WebPlatform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "base/log.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/engine.h"
#include "engine/core/locale.h"
#include "engine/platform/gl/FontFace.h"
#include "engine/platform/gl/GlyphCache.h"
#include "engine/platform/gl/Renderer.h"
#include "engine/platform/gl/TextGlyphs.h"
#include "engine/platform/web/OpenAlAudioDevice.h"
#include "engine/platform/web/StbFontFace.h"

namespace engine {

// One queued browser event. The kind decides which of the other fields count; the rest keep their
// defaults.
struct WebPlatform::Event {
    enum class Kind {
        PointerMove,
        PointerButton,
        Wheel,
        Leave,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        Key,
        Text
    };
    Kind kind = Kind::PointerMove;
    Vec2 at{0.0f};  // CSS pixels from the canvas's top left
    int button = 0;
    bool down = false;
    int64_t id = 0;
    float delta = 0.0f;
    Key key = Key::Count;
    std::string text;
};

namespace {

// The browser's mouse buttons (0 left, 1 middle, 2 right) as the engine's (0 left, 1 right, 2 middle).
std::optional<int> PointerButtonFromBrowser(unsigned short button) {
    switch (button) {
        case 0:
            return 0;
        case 2:
            return 1;
        case 1:
            return 2;
        // Further buttons, such as back and forward, have no counterpart, and the Mouse callback
        // leaves them to the browser.
        default:
            return std::nullopt;
    }
}

// Looks up the names browsers give in a key event's "key" field. Letters and digits are not in the
// table and reach the game only as text.
std::optional<Key> KeyFromBrowser(const char* key) {
    static constexpr std::pair<const char*, Key> kKeys[] = {
        {"Escape", Key::Escape},  {"Enter", Key::Return},     {"Backspace", Key::Backspace},
        {"Delete", Key::Delete},  {"Tab", Key::Tab},          {" ", Key::Space},
        {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down}, {"Home", Key::Home},        {"End", Key::End},
        {"F11", Key::F11},
    };
    for (const auto& [name, value] : kKeys)
        if (std::strcmp(name, key) == 0) return value;
    return std::nullopt;
}

// A key's text when it types one character (its UTF-8 is one code point).
bool TypesText(const char* key) {
    const size_t length = std::strlen(key);
    if (length == 0 || length > 4) return false;
    const auto lead = static_cast<unsigned char>(key[0]);
    // The first byte tells how long the code point is. "F1" has two bytes but starts with an ASCII
    // one, so 1 is expected and it is refused; a two-byte letter such as "é" passes.
    const size_t expected = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return length == expected && lead >= 0x20;
}

// Whether the page's main pointer is a finger (a phone's or a tablet's touch screen).
EM_JS(int, PointerIsCoarse, (),
      { return window.matchMedia && window.matchMedia('(pointer: coarse)').matches ? 1 : 0; });

}  // namespace

// The page's event callbacks: they only queue, PollEvents applies at the frame's start.
struct WebEvents {
    using Event = WebPlatform::Event;
    static WebPlatform& Of(void* user) { return *static_cast<WebPlatform*>(user); }

    static EM_BOOL Mouse(int type, const EmscriptenMouseEvent* e, void* user) {
        Event event;
        // Taken for each mouse event, but Apply does not use it for a leave.
        event.at = Vec2(static_cast<float>(e->targetX), static_cast<float>(e->targetY));
        if (type == EMSCRIPTEN_EVENT_MOUSELEAVE) {
            event.kind = Event::Kind::Leave;
        } else if (type == EMSCRIPTEN_EVENT_MOUSEDOWN || type == EMSCRIPTEN_EVENT_MOUSEUP) {
            const auto button = PointerButtonFromBrowser(e->button);
            // Returning false lets the browser act on the event as usual.
            if (!button) return EM_FALSE;
            event.kind = Event::Kind::PointerButton;
            event.button = *button;
            event.down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
        }
        Of(user).events_.push_back(std::move(event));
        return EM_TRUE;
    }

    static EM_BOOL Wheel(int, const EmscriptenWheelEvent* e, void* user) {
        Event event;
        event.kind = Event::Kind::Wheel;
        // A notch is about 100 pixels (or 3 lines); forward (negative) is a positive delta.
        const double unit = e->deltaMode == DOM_DELTA_PIXEL  ? 100.0
                            : e->deltaMode == DOM_DELTA_LINE ? 3.0
                                                             : 1.0;
        // A deltaY of 150 pixels gives -1.5 notches. Returning true below keeps the page from
        // scrolling as well.
        event.delta = static_cast<float>(-e->deltaY / unit);
        Of(user).events_.push_back(std::move(event));
        return EM_TRUE;
    }

    static EM_BOOL Touch(int type, const EmscriptenTouchEvent* e, void* user) {
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& touch = e->touches[i];
            // The list also holds fingers that did nothing in this event, which must not be queued
            // again.
            if (!touch.isChanged) continue;
            Event event;
            event.id = touch.identifier;
            event.at = Vec2(static_cast<float>(touch.targetX), static_cast<float>(touch.targetY));
            switch (type) {
                case EMSCRIPTEN_EVENT_TOUCHSTART:
                    event.kind = Event::Kind::TouchDown;
                    break;
                case EMSCRIPTEN_EVENT_TOUCHMOVE:
                    event.kind = Event::Kind::TouchMove;
                    break;
                case EMSCRIPTEN_EVENT_TOUCHEND:
                    event.kind = Event::Kind::TouchUp;
                    break;
                default:
                    // Each cancelled finger queues its own event, though the first one applied
                    // already lets go of all fingers.
                    event.kind = Event::Kind::TouchCancel;
                    break;
            }
            Of(user).events_.push_back(std::move(event));
        }
        // Taken: the browser makes no mouse events of its own from these touches.
        return EM_TRUE;
    }

    static EM_BOOL KeyEvent(int type, const EmscriptenKeyboardEvent* e, void* user) {
        const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
        if (auto key = KeyFromBrowser(e->key)) {
            Event event;
            event.kind = Event::Kind::Key;
            event.key = *key;
            event.down = down;
            if (!e->repeat || down) Of(user).events_.push_back(std::move(event));
            // Space goes on to the text branch, since it is both a key and a character. The other
            // keys end here, and returning true keeps the browser from acting on them.
            if (*key != Key::Space) return EM_TRUE;
        }
        // With Ctrl or Meta held the key is a shortcut, not typing.
        if (down && !e->ctrlKey && !e->metaKey && TypesText(e->key)) {
            Event event;
            event.kind = Event::Kind::Text;
            // Copied into a string, because the browser's event data does not outlive the
            // callback.
            event.text = e->key;
            Of(user).events_.push_back(std::move(event));
            return EM_TRUE;
        }
        // Browser shortcuts (reload, copy, zoom) keep working.
        return EM_FALSE;
    }
};

WebPlatform::WebPlatform(WebPlatformSettings settings) : settings_(std::move(settings)) {}

// The renderer and the glyph cache go while the context still exists; destroying it first would
// leave them nothing to release their GL objects in.
WebPlatform::~WebPlatform() {
    renderer_.reset();
    glyphs_.reset();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

// Creates the context on the canvas named in the settings and builds the renderer in it. On
// failure it returns null with the reason in `error`, and the destructor cleans up what was made.
std::unique_ptr<WebPlatform> WebPlatform::Open(WebPlatformSettings settings, std::string& error) {
    std::unique_ptr<WebPlatform> p(new WebPlatform(std::move(settings)));
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // Without alpha the canvas is opaque, so the page behind it does not show through.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(p->settings_.canvas.c_str(), &attributes);
    if (context <= 0) {
        error = "this browser gives the page no WebGL 2 context";
        return nullptr;
    }
    // Stored before the renderer is built, so that the destructor destroys the context if the
    // shaders fail.
    p->context_ = static_cast<int>(context);
    // GL calls go to the current context, so this must come before Renderer::Create.
    emscripten_webgl_make_context_current(context);
    std::string why;
    p->renderer_ = Renderer::Create(GlslDialect::Es300, why);
    if (!p->renderer_) {
        error = "the renderer's shaders do not build: " + why;
        return nullptr;
    }
    return p;
}

// Registers the callbacks with `this` as their user data, so the platform must stay at its address
// until Detach has removed them.
void WebPlatform::Listen() {
    const char* canvas = settings_.canvas.c_str();
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, &WebEvents::Mouse);
    // Listened for on the window, so that a button let go outside the canvas is still seen as
    // released.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebEvents::Mouse);
    emscripten_set_mousemove_callback(canvas, this, EM_TRUE, &WebEvents::Mouse);
    emscripten_set_mouseleave_callback(canvas, this, EM_TRUE, &WebEvents::Mouse);
    emscripten_set_wheel_callback(canvas, this, EM_TRUE, &WebEvents::Wheel);
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, &WebEvents::Touch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, &WebEvents::Touch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, &WebEvents::Touch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, &WebEvents::Touch);
    // Keys are taken from the window, so the canvas does not need the focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebEvents::KeyEvent);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebEvents::KeyEvent);
}

// Connects the renderer, the canvas size, glyphs, sound and input to the engine. A font or sound
// device that fails to open does not stop the game: the reason goes to notes_, which the next
// PollEvents logs.
void WebPlatform::Attach(Engine& engine) {
    renderer_->SetLog(&engine.log());
    FollowCanvasSize(engine);
    std::string error;
    glyphs_ = OpenStbGlyphs(settings_.font_path, settings_.font_face, error);
    // Also called when the font did not open, with a null cache.
    UseGlyphs(engine, *renderer_, glyphs_.get());
    if (!glyphs_) {
        notes_.push_back("texts are not drawn: " + error);
    }
    if (auto device = OpenAlAudioDevice::Open(error)) {
        engine.Service<AudioSystem>().SetDevice(std::move(device));
    } else {
        notes_.push_back(error);
    }
    Listen();
}

// Undoes Attach. Listeners go first so that nothing more is queued, and events already waiting are
// dropped.
void WebPlatform::Detach(Engine& engine) {
    // This removes the handlers of the whole program that were set through Emscripten's HTML5
    // functions, not just those of Listen.
    emscripten_html5_remove_all_event_listeners();
    events_.clear();
    if (auto* audio = engine.FindService<AudioSystem>())
        audio->SetDevice(std::make_unique<HeadlessAudioDevice>());
    // The engine has to let go of the cache before it is destroyed on the next line.
    UseGlyphs(engine, *renderer_, nullptr);
    glyphs_.reset();
    renderer_->SetLog(nullptr);
}

// Brings the canvas and the engine's screen in line with the size the page gives the canvas. The
// screen is measured in CSS pixels and the drawing in device pixels: 390 by 844 at a ratio of 3
// keeps a screen of 390 by 844, draws 1170 by 2532 and sets a dpi of 288.
void WebPlatform::FollowCanvasSize(Engine& engine) {
    double css_width = 0.0, css_height = 0.0;
    emscripten_get_element_css_size(settings_.canvas.c_str(), &css_width, &css_height);
    const int w = static_cast<int>(std::lround(css_width));
    const int h = static_cast<int>(std::lround(css_height));
    // A hidden or collapsed canvas has no size; the last one is kept.
    if (w <= 0 || h <= 0) return;
    // A page zoomed out can report a ratio below 1, which would draw fewer pixels than the screen
    // has points.
    const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
    // The canvas holds device pixels, so a phone's screen draws sharp.
    const int pw = std::max(1, static_cast<int>(std::lround(css_width * ratio)));
    const int ph = std::max(1, static_cast<int>(std::lround(css_height * ratio)));
    // Set only on a change, because setting a canvas's size clears it.
    if (pw != drawable_width_ || ph != drawable_height_) {
        emscripten_set_canvas_element_size(settings_.canvas.c_str(), pw, ph);
        drawable_width_ = pw;
        drawable_height_ = ph;
    }
    pixel_ratio_ = ratio;
    Screen& screen = engine.screen();
    screen.dpi = static_cast<float>(96.0 * ratio);
    // The page is asked about its pointer only when the size changes or until the first frame is
    // drawn, not on every frame. The comparison needs the old size, so it must stay ahead of
    // Resize.
    if (w != screen.width || h != screen.height || frames_drawn_ == 0) finger_ = PointerIsCoarse() != 0;
    // A mouse-driven window that is taller than wide does not count as an upright phone.
    screen.upright_phone = finger_ && h > w;
    screen.touch_target = finger_ ? kFingerPoints : 0.0f;
    screen.Resize(w, h);
}

// Turns one queued event into calls on Input, with touches going through touches_. On a screen 800
// high, a y of 100 from the top becomes 700 from the bottom.
void WebPlatform::Apply(const Event& event, Engine& engine) {
    Input& input = engine.input();
    // CSS pixels from the top left to screen points from the bottom left.
    const Vec2 at(event.at.x, static_cast<float>(engine.screen().height) - event.at.y);
    switch (event.kind) {
        case Event::Kind::PointerMove:
            input.QueuePointerMove(at);
            break;
        case Event::Kind::PointerButton:
            // The pointer is moved first, so that the button acts where the event happened and not
            // at the last known place.
            input.QueuePointerMove(at);
            input.QueuePointerButton(event.button, event.down);
            break;
        case Event::Kind::Wheel:
            input.QueueScroll(event.delta);
            break;
        case Event::Kind::Leave:
            input.QueuePointerLeave();
            break;
        case Event::Kind::TouchDown:
            touches_.Down(event.id, at, input);
            break;
        case Event::Kind::TouchMove:
            touches_.Move(event.id, at, input);
            break;
        case Event::Kind::TouchUp:
            touches_.Up(event.id, at, input);
            break;
        case Event::Kind::TouchCancel:
            touches_.Cancel(input);
            break;
        case Event::Kind::Key:
            input.QueueKey(event.key, event.down);
            break;
        case Event::Kind::Text:
            input.QueueText(event.text);
            break;
    }
}

// Starts a frame's input: it logs waiting notes, updates the screen and applies what the callbacks
// queued since the last call. The size has to come before the events, as Apply reads the screen's
// height.
void WebPlatform::PollEvents(Engine& engine) {
    for (const std::string& note : notes_)
        engine.log().Warning(note);
    notes_.clear();
    // Read before FollowCanvasSize overwrites it, to notice the moment the phone is turned
    // upright.
    const bool was_upright = engine.screen().upright_phone;
    FollowCanvasSize(engine);
    // Ahead of the new events, so that a leave put off by the last lift is not queued after this
    // frame's first touch.
    touches_.BeginFrame(engine.input());
    std::vector<Event> events;
    // The swap empties events_ even when the upright check below returns early, so old input does
    // not pile up and arrive when the phone is turned back.
    events.swap(events_);
    if (engine.screen().upright_phone) {
        // Held upright the game shows its notice and takes nothing: a finger that was
        // down lets go, and what comes meanwhile is dropped.
        if (!was_upright) touches_.Cancel(engine.input());
        return;
    }
    for (const Event& event : events)
        Apply(event, engine);
}

void WebPlatform::Render(Engine& engine) {
    renderer_->Draw(engine, drawable_width_, drawable_height_);
    // Counted after drawing, so FollowCanvasSize sees 0 until one frame has been drawn.
    ++frames_drawn_;
    // The page's first drawn frame, for the page to show the canvas and for timing it.
    if (frames_drawn_ == 1)
        EM_ASM({
            if (Module.onFirstFrame) Module.onFirstFrame();
        });
}

namespace {

// Whether the page measures the frames (the frame benchmark gives it an array to fill).
EM_JS(int, FramesMeasured, (), { return Array.isArray(Module.frameTimes) ? 1 : 0; });
// A measured frame's time: what it asked of WebGL is done first (the browser draws on
// another thread, which would otherwise take the frame's drawing out of the figure). Reading
// a pixel waits for that; WebGL's finish does not in every browser.
EM_JS(void, NoteFrameTime, (double start_ms), {
    const pixel = new Uint8Array(4);
    GLctx.readPixels(0, 0, 1, 1, GLctx.RGBA, GLctx.UNSIGNED_BYTE, pixel);
    Module.frameTimes.push(performance.now() - start_ms);
});

struct BrowserLoop {
    std::unique_ptr<Engine> engine;
};

// The browser calls this for each frame. A quit asked for during a frame is acted on at the next
// call, so the frame that asked for it runs to its end.
void RunOneFrame(void* arg) {
    auto* loop = static_cast<BrowserLoop*>(arg);
    if (!loop->engine->quitRequested()) {
        // Asked before the clock starts, so the question is not part of the measured time.
        const bool measured = FramesMeasured() != 0;
        const double start = emscripten_get_now();
        loop->engine->RunFrame();
        if (measured) NoteFrameTime(start);
        return;
    }
    // Stopped before the loop object is freed, or the browser would call again with a dangling
    // pointer.
    emscripten_cancel_main_loop();
    // Taken back from the browser's loop, so the engine is torn down here.
    std::unique_ptr<BrowserLoop> done(loop);
    // The engine is told while it is still whole; it is destroyed next, and only then does the
    // page's onQuit run.
    done->engine->NotifyQuit();
    done.reset();
    EM_ASM({
        if (Module.onQuit) Module.onQuit();
    });
}

}  // namespace

// Returns at once instead of blocking: the 0 lets the browser choose the frame rate and EM_FALSE
// lets the caller carry on. The engine therefore must not refer to anything on the caller's stack.
void RunInBrowser(std::unique_ptr<Engine> engine) {
    auto loop = std::make_unique<BrowserLoop>();
    loop->engine = std::move(engine);
    // The browser's loop owns it from here; RunOneFrame takes it back when the game quits.
    emscripten_set_main_loop_arg(&RunOneFrame, loop.release(), 0, EM_FALSE);
}

}  // namespace engine
