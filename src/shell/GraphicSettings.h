#pragma once

#include <array>

namespace engine {
class Engine;
class Scene;
}  // namespace engine
class PlayDataManager;
class ScreenPostProcessing;

// The stored graphics switches of one preset of the options window.
struct GraphicPreset {
    int Shadow;  // 0: shadows
    int Sfx;     // 0: post-processing
    int Sqq;     // 0: half resolution, 1: full
    int Fps;     // vertical-sync count
};

inline constexpr std::array<GraphicPreset, 5> kGraphicPresets = {{
    {1, 1, 0, 2},  // very low: no shadows, no post-processing, half resolution, 30
    {0, 0, 0, 2},  // low: shadows, post-processing, half resolution, 30
    {0, 1, 1, 2},  // medium: shadows, no post-processing, full resolution, 30
    {0, 0, 1, 2},  // high: shadows, post-processing, full resolution, 30
    {0, 0, 1, 1},  // very high: shadows, post-processing, full resolution, 60
}};

// The preset a first launch on a desktop starts with: full resolution at the display's rate.
inline constexpr int kFirstLaunchPreset = 4;

// Stores preset `level`: its four switches (levels 0 to 4; others store none) and "QQLEVEL".
void StoreGraphicPreset(PlayDataManager& data, int level);

// On a profile that holds no graphics choice yet, stores the first-launch preset; a
// choice made earlier (any of the preset, "Sqq" or "Fps" stored) is kept.
void StoreFirstLaunchPreset(PlayDataManager& data);

// The scene's post-processing component, also a disabled one; none when it has none.
ScreenPostProcessing* FindPostProcessing(const engine::Scene& scene);

// Applies the stored switches without touching the resolution: vertical sync from
// "Fps"; when the scene has a post-processing component, shadows from "Shadow" and
// that component from "Sfx".
void ApplyStoredQuality(engine::Engine& engine, engine::Scene& scene, const PlayDataManager& data);

// Draws the scene at `width` × `height`, keeping the full-screen state; the refresh
// rate is 60 with a vertical-sync count of 1 and 30 otherwise.
void SetRenderResolution(engine::Engine& engine, int width, int height);
