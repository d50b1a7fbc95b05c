#pragma once

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

class Engine;

// The device behind the engine: where input comes from, where frames are drawn,
// what the clock is. The headless backend is this base class itself: no window,
// no sound device, a fixed frame step.
class Platform {
  public:
    virtual ~Platform() = default;

    virtual bool headless() const { return true; }
    // True when frame times come from the wall clock rather than the fixed step.
    virtual bool realClock() const { return false; }
    // Reads device events into the engine's input and screen state.
    virtual void PollEvents(Engine& /*engine*/) {}
    virtual void Render(Engine& /*engine*/) {}
    // Called once after the engine is set up and before it is torn down.
    virtual void Attach(Engine& /*engine*/) {}
    virtual void Detach(Engine& /*engine*/) {}
};

// Screen and quality switches as the game reads and sets them.
struct Screen {
    int width = 1280;
    int height = 720;
    float dpi = 96.0f;
    bool fullscreen = false;
    int vsync_count = 1;      // 1: every refresh, 2: every second one
    int render_width = 1280;  // resolution the scene is drawn at
    int render_height = 720;
    int refresh_rate = 60;
    bool shadows = true;
    bool post_processing = true;
    int sleep_timeout = 0;  // -1: never sleep
    // A phone held upright: the game is laid out for landscape, so it asks to be turned and
    // takes no input meanwhile (the platform holds it back).
    bool upright_phone = false;
    // On a touch screen, the least side of the area that takes a tap on a control, in
    // points (a finger's width); 0 where a mouse points.
    float touch_target = 0.0f;

    // The window's new size in points; the render resolution keeps its share of the
    // screen ("half" stays half).
    void Resize(int new_width, int new_height) {
        if (new_width == width && new_height == height) return;
        if (width > 0 && height > 0) {
            render_width = std::max(
                1, static_cast<int>(std::lround(static_cast<double>(render_width) * new_width / width)));
            render_height = std::max(
                1, static_cast<int>(std::lround(static_cast<double>(render_height) * new_height / height)));
        } else {
            render_width = new_width;
            render_height = new_height;
        }
        width = new_width;
        height = new_height;
    }
};

}  // namespace engine
