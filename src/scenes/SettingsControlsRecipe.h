#pragma once

#include <array>

namespace engine {
class Button;
class GameObject;
class Slider;
class Toggle;
}  // namespace engine
class GrapicOptionWindow;
class SoundOnOff;
class SoundVolume;

// The graphics and sound settings both option windows offer: the five graphics
// presets (messages 169 to 173 under 168), the sound switch and the music (166) and
// effect (167) volume sliders, laid out from `top` down in a panel 920 units wide.
struct SettingsControls {
    GrapicOptionWindow* graphics = nullptr;  // on the window: refreshes when it is shown
    std::array<engine::Button*, 5> presets{};
    SoundOnOff* sound = nullptr;  // on an object of its own that is always active
    engine::Toggle* sound_toggle = nullptr;
    SoundVolume* volume = nullptr;
    engine::Slider* music = nullptr;
    engine::Slider* effect = nullptr;
};

// Units from `top` to below the last slider.
inline constexpr float kSettingsControlsHeight = 320.0f;

// `window` takes the components that act when it is shown; `canvas` the sound switch
// that applies the stored setting when the scene starts.
SettingsControls BuildSettingsControls(engine::GameObject& canvas, engine::GameObject& window,
                                       engine::GameObject& panel, float top);
