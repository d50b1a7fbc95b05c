/*
 * Handles a tap on a graphics preset: the preset is stored, applied to the running scene, and the
 * buttons are redrawn from the profile.
 */
#include "shell/GrapicOptionWindow.h"

#include "engine/core/engine.h"
#include "engine/ui/Button.h"
#include "profile/PlayDataManager.h"
#include "shell/GraphicSettings.h"

void GrapicOptionWindow::OnEnable() {
    UiRefresh();
}

void GrapicOptionWindow::OnClickOption(int level) {
    PlayDataManager* data = PlayDataManager::current.get();
    if (!data) return;
    // Read before StoreGraphicPreset overwrites it. Going from level 1 to 2 changes it from 0 to 1
    // and sets full size; going from 2 to 3 leaves it at 1 and skips the resize.
    const int before = data->GetScreenQaulity();
    StoreGraphicPreset(*data, level);
    ApplyStoredQuality(engine(), scene(), *data);
    // The resolution changes only when the half/full choice does.
    const int now = data->GetScreenQaulity();
    if (now != before) {
        const int width = data->GetSCREENwidth();
        const int height = data->GetSCREENheight();
        if (now == 1) {
            SetRenderResolution(engine(), width, height);
        } else {
            SetRenderResolution(engine(), width / 2, height / 2);
        }
    }
    UiRefresh();
}

void GrapicOptionWindow::UiRefresh() {
    // Without a profile, -1 matches no index, so all the buttons stay enabled.
    const int current = PlayDataManager::current ? PlayDataManager::current->GetGameQaulityLevel() : -1;
    for (size_t i = 0; i < btn.size(); ++i)
        if (btn[i]) btn[i]->interactable = static_cast<int>(i) != current;
}
