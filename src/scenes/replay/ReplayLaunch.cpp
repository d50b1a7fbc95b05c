/*
 * Carries a replay to the next battle scene through the BattleLaunch service and the stored solo
 * flag, and clears the launch data again afterwards.
 */
#include "scenes/replay/ReplayLaunch.h"

#include "battle/BattleLaunch.h"
#include "engine/core/engine.h"
#include "engine/prefs/Preferences.h"

void PrepareReplay(engine::Engine& engine, std::shared_ptr<const replay::Replay> replay) {
    if (!replay) return;
    const bool online = replay->mode == replay::Mode::Online;
    // The stored flag is inverted: 0 is a solo game.
    engine.Service<engine::Preferences>().secure().SetInt("IsSolo", online ? 1 : 0);
    BattleLaunch& launch = engine.Service<BattleLaunch>();
    launch.story_stage = replay->mode == replay::Mode::Story;
    // Cleared first, so that an online replay, or a story one without a roster, inherits nothing
    // from an earlier launch.
    launch.random_state.reset();
    launch.roster.reset();
    if (!online) {
        launch.random_state = replay->random_state;
        if (replay->mode == replay::Mode::Solo) launch.roster = replay->roster;
    }
    launch.replay = std::move(replay);
}

void ClearReplay(engine::Engine& engine) {
    BattleLaunch* launch = engine.FindService<BattleLaunch>();
    // Without a replay the launch data belongs to an ordinary match and must stay.
    if (!launch || !launch->replay) return;
    launch->replay.reset();
    launch->random_state.reset();
    launch->roster.reset();
    launch->story_stage = false;
}
