#include "scenes/SettingsControlsRecipe.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scenes/ShellWidgets.h"
#include "shell/GrapicOptionWindow.h"
#include "shell/SoundOnOff.h"
#include "shell/SoundVolume.h"

namespace {
constexpr int kGraphicsMsg = 168;
constexpr int kFirstPresetMsg = 169;
constexpr int kMusicMsg = 166;
constexpr int kEffectMsg = 167;
constexpr float kPresetWidth = 160.0f;
constexpr float kPresetGap = 8.0f;
constexpr float kSliderStep = 70.0f;
// The music row may move up this far before its label meets the sound switch's.
constexpr float kMostSliderSpread = 30.0f;
}  // namespace

SettingsControls BuildSettingsControls(engine::GameObject& canvas, engine::GameObject& window,
                                       engine::GameObject& panel, float top) {
    using namespace shellui;
    engine::Scene::BuildScope scope(canvas.scene());
    SettingsControls built;
    MessageLabel(panel, "GraphicsHeader", TopLeft(40.0f, top, 500.0f, 32.0f), kGraphicsMsg, 22,
                 engine::TextAnchor::MiddleLeft, {}, colour::kGold);
    auto& graphics = window.AddComponent<GrapicOptionWindow>();
    built.graphics = &graphics;
    engine::Ref<GrapicOptionWindow> graphics_ref(&graphics);
    for (int level = 0; level < 5; ++level) {
        const float x = 40.0f + static_cast<float>(level) * (kPresetWidth + kPresetGap);
        engine::Button& button =
            PressButton(panel, "Preset" + std::to_string(level), TopLeft(x, top + 40.0f, kPresetWidth, 56.0f),
                        {kFirstPresetMsg + level, {}}, 20);
        button.onClick.AddListener([graphics_ref, level] {
            if (graphics_ref) graphics_ref->OnClickOption(level);
        });
        graphics.btn[static_cast<size_t>(level)] = &button;
        built.presets[static_cast<size_t>(level)] = &button;
    }

    // The switch of every sound: a note, since the message table names no "sound".
    Label(panel, "SoundLabel", TopLeft(40.0f, top + 136.0f, 60.0f, 48.0f), 30, engine::TextAnchor::MiddleLeft)
        .text = "♪";
    engine::Toggle& toggle = CheckToggle(panel, "SoundToggle", TopLeft(110.0f, top + 136.0f, 48.0f, 48.0f));
    built.sound_toggle = &toggle;
    // Outside the window: the stored switch applies when the scene starts, not when shown.
    engine::GameObject& sound_object = canvas.scene().CreateGameObject("SoundOnOff", &canvas);
    auto& sound = sound_object.AddComponent<SoundOnOff>();
    sound.soundtoggle = &toggle;
    built.sound = &sound;
    engine::Ref<SoundOnOff> sound_ref(&sound);
    toggle.onValueChanged.AddListener([sound_ref](bool on) {
        if (sound_ref) sound_ref->SetOnoffSound(on);
    });

    auto& volume = window.AddComponent<SoundVolume>();
    built.volume = &volume;
    // The two sliders lie kSliderStep apart; on a touch screen at least a finger's width, as
    // far as the window has room: the music row moves up (the effect row stays a finger's
    // width above the battle options' buttons).
    const float spread = std::clamp(FingerUnits(canvas.engine()) - kSliderStep, 0.0f, kMostSliderSpread);
    const float music = top + 216.0f - spread;
    const float effect = top + 216.0f + kSliderStep;
    MessageLabel(panel, "MusicLabel", TopLeft(40.0f, music, 180.0f, 40.0f), kMusicMsg, 22,
                 engine::TextAnchor::MiddleLeft);
    built.music = &ValueSlider(panel, "MusicSlider", TopLeft(230.0f, music + 8.0f, 560.0f, 24.0f));
    MessageLabel(panel, "EffectLabel", TopLeft(40.0f, effect, 180.0f, 40.0f), kEffectMsg, 22,
                 engine::TextAnchor::MiddleLeft);
    built.effect = &ValueSlider(panel, "EffectSlider", TopLeft(230.0f, effect + 8.0f, 560.0f, 24.0f));
    volume.BSlider = built.music;
    volume.ESlider = built.effect;
    engine::Ref<SoundVolume> volume_ref(&volume);
    built.music->onValueChanged.AddListener([volume_ref](float value) {
        if (volume_ref) volume_ref->SetBVolume(value);
    });
    built.effect->onValueChanged.AddListener([volume_ref](float value) {
        if (volume_ref) volume_ref->SetEVolume(value);
    });

    return built;
}
