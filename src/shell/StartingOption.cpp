/*
 * Runs once in the start scene: it stores the display size, applies the saved screen settings and
 * schedules the lobby. The lobby is loaded even when there is no profile to read.
 */
#include "shell/StartingOption.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "profile/PlayDataManager.h"
#include "shell/GraphicSettings.h"

namespace {
constexpr float kLobbyDelay = 2.0f;
}

StartingOption::StartingOption() {
    // Invoke in Start finds the method by this name, so both strings must match.
    RegisterOperation("NextLevel", [this] { NextLevel(); });
}

void StartingOption::Start() {
    engine::Screen& screen = engine().screen();
    screen.sleep_timeout = -1;
    if (PlayDataManager* data = PlayDataManager::current.get()) {
        // The display's own size, stored on every launch for the full-resolution preset.
        data->SetSCREENheight(screen.height);
        data->SetSCREENwidth(screen.width);
        StoreFirstLaunchPreset(*data);
        screen.vsync_count = data->GetFps();
        // Quality 0 halves each side: a 1920 by 1080 display renders at 960 by 540.
        if (data->GetScreenQaulity() == 0)
            SetRenderResolution(engine(), data->GetSCREENwidth() / 2, data->GetSCREENheight() / 2);
    } else {
        log().Warning("StartingOption: no PlayDataManager in the scene, screen settings left as they are");
    }
    Invoke("NextLevel", kLobbyDelay);
}

void StartingOption::NextLevel() {
    engine().scenes().LoadScene("1.Lobby");
}
