/*
 * Copies the stored graphics settings to the engine's screen, or changes nothing when no
 * PlayDataManager is current.
 */
#include "profile/GrapicOptionStartting.h"

#include "engine/core/engine.h"
#include "profile/PlayDataManager.h"

void GrapicOptionStartting::OnStartOption() {
    PlayDataManager* data = PlayDataManager::current.get();
    if (!data) {
        log().Debug("GrapicOptionStartting: no PlayDataManager in the scene, settings left as they are");
        return;
    }
    engine::Screen& screen = engine().screen();
    screen.vsync_count = data->GetFps();
    // The renderer's post-processing is always there, so both switches always apply.
    screen.shadows = data->GetShadowFx() == 0;
    // Both switches are stored inverted, 0 meaning on, so a profile without these keys gets both.
    screen.post_processing = data->GetScreenFx() == 0;
}
