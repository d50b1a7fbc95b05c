#pragma once

#include "scenes/SettingsControlsRecipe.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class FPSDisplay;

// The options window: five graphics presets (messages 169 to 173 under title 168), the
// sound switch, the music (166) and effect (167) volume sliders and a frame-rate read-out.
struct OptionsWindow : SettingsControls {
    engine::GameObject* window = nullptr;  // hidden until the options button shows it
    FPSDisplay* fps = nullptr;
    engine::Button* close = nullptr;
};

OptionsWindow BuildOptionsWindow(engine::GameObject& canvas);
