#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/platform.h"
#include "engine/platform/gl/FontFace.h"

namespace engine {

class GlyphCache;
class Renderer;

struct SdlPlatformSettings {
    std::string title = "Ninefold";
    int width = 1280;  // window size in screen points
    int height = 720;
    bool audio = true;
    std::string font_path = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    // With a path: frames advance at the engine's fixed step, the scene is drawn once
    // `screenshot_after` seconds of game time in, written there as a PNG, and the
    // engine is asked to quit.
    std::string screenshot_path;
    double screenshot_after = 0.0;
    // Frames advance at the engine's fixed step and are drawn as fast as the machine
    // allows, not held to the display: a scripted run plays as a person would, faster.
    bool fixed_step = false;
};

// The window backend: an SDL2 window with an OpenGL 3.3 core context, mouse and
// keyboard as the engine's pointer and keys (F11 and Alt+Enter switch full screen),
// text input with input-method composition, the GL renderer, Noto Sans CJK text
// (whose real measures replace the engine's estimate) and SDL2_mixer sound.
class SdlPlatform : public Platform {
  public:
    // Opens the window; none (and a one-line `error`) when there is no display or no
    // usable OpenGL.
    static std::unique_ptr<SdlPlatform> Open(SdlPlatformSettings settings, std::string& error);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool headless() const override { return false; }
    bool realClock() const override { return settings_.screenshot_path.empty() && !settings_.fixed_step; }
    void PollEvents(Engine& engine) override;
    void Render(Engine& engine) override;
    void Attach(Engine& engine) override;
    void Detach(Engine& engine) override;

    // Screenshot runs: whether the picture was written, else why not.
    bool screenshotWritten() const { return screenshot_written_; }
    const std::string& screenshotError() const { return screenshot_error_; }
    int64_t framesDrawn() const { return frames_drawn_; }
    Renderer& renderer() { return *renderer_; }

  private:
    struct Session;
    struct Window;
    explicit SdlPlatform(SdlPlatformSettings settings);
    void ToggleFullscreen(Engine& engine);
    void FollowWindowSize(Engine& engine);
    void ApplySwapInterval(Engine& engine);
    void PaceFrame(Engine& engine);
    void PlaceInputMethod(Engine& engine);
    void TakeScreenshot(Engine& engine, int drawable_width, int drawable_height);

    SdlPlatformSettings settings_;
    std::unique_ptr<Session> session_;  // SDL and SDL_ttf, closed last
    std::unique_ptr<Window> window_;    // the window and its GL context
    std::unique_ptr<GlyphCache> glyphs_;
    std::unique_ptr<Renderer> renderer_;
    bool fullscreen_ = false;
    int swap_interval_ = -1;
    bool pace_by_clock_ = false;  // the driver ignores the swap interval asked for
    double last_swap_ = 0.0;
    int64_t frames_drawn_ = 0;
    std::array<int, 4> ime_rect_{};  // where the input method was last told the text field is
    bool screenshot_written_ = false;
    std::string screenshot_error_;
    std::vector<std::string> notes_;  // problems found while attaching, logged at the first frame
};

}  // namespace engine
