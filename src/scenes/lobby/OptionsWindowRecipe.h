#pragma once

#include <array>

namespace engine {
class Button;
class GameObject;
class Slider;
class Toggle;
}  // namespace engine
class FPSDisplay;
class GrapicOptionWindow;
class SoundOnOff;
class SoundVolume;

// The options window: five graphics presets (messages 169 to 173 under title 168), the
// sound switch, the music (166) and effect (167) volume sliders and a frame-rate read-out.
struct OptionsWindow {
    engine::GameObject* window = nullptr;  // hidden until the options button shows it
    GrapicOptionWindow* graphics = nullptr;
    std::array<engine::Button*, 5> presets{};
    SoundOnOff* sound = nullptr;  // on an object of its own that is always active
    engine::Toggle* sound_toggle = nullptr;
    SoundVolume* volume = nullptr;
    engine::Slider* music = nullptr;
    engine::Slider* effect = nullptr;
    FPSDisplay* fps = nullptr;
    engine::Button* close = nullptr;
};

OptionsWindow BuildOptionsWindow(engine::GameObject& canvas);
