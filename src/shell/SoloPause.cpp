#include "shell/SoloPause.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "profile/PlayDataManager.h"

void SoloPause::Update() {
    bool open = false;
    for (const auto& window : windows)
        open = open || (window && window->activeInHierarchy());
    // The profile is asked only when a window is open: reading it decodes a stored value.
    const auto solo = [this] {
        const PlayDataManager* data = PlayDataManager::current.get();
        return holdsMatch && data && data->GetIsSoloGame();
    };
    if (open && !holding_ && solo()) {
        // A hit-stop's slow motion resumes where it was once the window closes.
        held_scale_ = engine().time().time_scale;
        engine().time().time_scale = 0.0f;
        holding_ = true;
    } else if (!open && holding_) {
        Release();
    }
}

void SoloPause::OnDisable() {
    if (holding_) Release();
}

void SoloPause::Release() {
    holding_ = false;
    // Someone else set the time meanwhile (a scene change resets it to 1): theirs stands.
    if (engine().time().time_scale == 0.0f) engine().time().time_scale = held_scale_;
}
