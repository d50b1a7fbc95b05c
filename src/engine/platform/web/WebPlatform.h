#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/platform.h"
#include "engine/platform/web/TouchGestures.h"

namespace engine {

class GlyphCache;
class Renderer;

// Where the page keeps the player's profile: a folder it mounts on IndexedDB before the
// game starts and writes back while the game runs, so a reload keeps it.
inline constexpr const char* kBrowserProfileFolder = "/profile";

struct WebPlatformSettings {
    std::string canvas = "#canvas";  // CSS selector of the page's canvas
    std::string font_path = "/fonts/NotoSansCJK-Regular.otf";
    int font_face = 0;
};

// The browser backend: a WebGL 2 context on the page's canvas, the GL renderer drawn at
// the canvas's size in device pixels (the screen is the canvas's size in CSS pixels,
// followed every frame), mouse, wheel, keys and touch from the page's events, text
// through stb_truetype, sound through Web Audio (emscripten's OpenAL).
class WebPlatform : public Platform {
  public:
    // Creates the WebGL 2 context; none (and a one-line `error`) when the browser has none.
    static std::unique_ptr<WebPlatform> Open(WebPlatformSettings settings, std::string& error);
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    // A control takes a finger's tap within this many CSS pixels each way (48 CSS
    // pixels are about 9 mm on a phone) where the page's pointer is a finger.
    static constexpr float kFingerPoints = 48.0f;

    bool headless() const override { return false; }
    bool realClock() const override { return true; }
    void PollEvents(Engine& engine) override;
    void Render(Engine& engine) override;
    void Attach(Engine& engine) override;
    void Detach(Engine& engine) override;

    int64_t framesDrawn() const { return frames_drawn_; }

    // Page events, queued by the callbacks registered in Attach.
    struct Event;

  private:
    explicit WebPlatform(WebPlatformSettings settings);
    void FollowCanvasSize(Engine& engine);
    void Listen();
    void Apply(const Event& event, Engine& engine);

    WebPlatformSettings settings_;
    int context_ = 0;  // the WebGL context's handle
    std::unique_ptr<GlyphCache> glyphs_;
    std::unique_ptr<Renderer> renderer_;
    TouchGestures touches_;
    std::vector<Event> events_;
    double pixel_ratio_ = 1.0;
    bool finger_ = false;  // the page's main pointer is a touch screen
    int drawable_width_ = 0;
    int drawable_height_ = 0;
    int64_t frames_drawn_ = 0;
    std::vector<std::string> notes_;  // problems found while attaching, logged at the first frame

    friend struct WebEvents;
};

// Hands the engine to the browser's frame loop (one frame per animation frame) and
// returns at once; the engine is torn down when the game quits.
void RunInBrowser(std::unique_ptr<Engine> engine);

}  // namespace engine
