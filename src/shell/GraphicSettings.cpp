/*
 * Turns a preset level into stored switches and stored switches into engine screen settings.
 * Storing and applying are separate steps: StoreGraphicPreset only writes the profile,
 * ApplyStoredQuality reads it back, and SetRenderResolution then relies on the vertical-sync count
 * that was applied.
 */
#include "shell/GraphicSettings.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/prefs/SecureStore.h"
#include "profile/PlayDataManager.h"
#include "shell/ScreenPostProcessing.h"

ScreenPostProcessing* FindPostProcessing(const engine::Scene& scene) {
    for (const auto& root : scene.roots()) {
        // A root awaiting destruction may still be listed; its component must not receive the
        // settings.
        if (root->destroyRequested()) continue;
        if (auto* found = root->GetComponentInChildren<ScreenPostProcessing>(true)) return found;
    }
    return nullptr;
}

void ApplyStoredQuality(engine::Engine& engine, engine::Scene& scene, const PlayDataManager& data) {
    engine::Screen& screen = engine.screen();
    screen.vsync_count = data.GetFps();
    ScreenPostProcessing* effect = FindPostProcessing(scene);
    if (!effect) return;
    screen.shadows = data.GetShadowFx() == 0;
    effect->SetEnabled(data.GetScreenFx() == 0);
    // The switch also follows when the component already was in the wanted state.
    screen.post_processing = effect->isActiveAndEnabled();
}

void SetRenderResolution(engine::Engine& engine, int width, int height) {
    engine::Screen& screen = engine.screen();
    screen.render_width = width;
    screen.render_height = height;
    // Uses the count already on the screen, so ApplyStoredQuality has to run first: a count of 1
    // gives 60, a count of 2 gives 30.
    screen.refresh_rate = screen.vsync_count == 1 ? 60 : 30;
}

void StoreGraphicPreset(PlayDataManager& data, int level) {
    if (level >= 0 && level < static_cast<int>(kGraphicPresets.size())) {
        const GraphicPreset& preset = kGraphicPresets[static_cast<size_t>(level)];
        data.SetShadowFx(preset.Shadow);
        data.SetScreenFx(preset.Sfx);
        data.SetScreenQaulity(preset.Sqq);
        data.SetFps(preset.Fps);
    }
    data.SetGameQaulityLevel(level);
}

void StoreFirstLaunchPreset(PlayDataManager& data) {
    // The default of -1 marks a missing key, so a stored 0, such as "Sqq" 0 for half resolution,
    // already counts as a choice.
    for (const char* key : {"QQLEVEL", "Sqq", "Fps"})
        if (data.store().GetInt(key, -1) >= 0) return;
    StoreGraphicPreset(data, kFirstLaunchPreset);
}
