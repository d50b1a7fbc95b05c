#include "scenes/replay/ReplaySaver.h"

#include "base/log.h"
#include "battle/MainBattleManager.h"
#include "battle/ReplayRecorder.h"
#include "engine/core/engine.h"
#include "shell/ReplayFolder.h"

void ReplaySaver::Update() {
    MainBattleManager* battle = MainBattleManager::current.get();
    clock_.Advance(time().unscaled_delta_time);
    // The player's clicks of this frame came before the battle's update, in the turn known before it.
    if (ReplayRecorder* recorder = ReplayRecorder::Find(engine())) recorder->TimeChoices(clock_.into_turn());
    clock_.Observe(battle);
    if (battle && battle->GetEndCheck()) Save();
}

void ReplaySaver::OnDestroy() {
    // Still recording: the player left before the end (to the lobby, or the game closed).
    if (ReplayRecorder* recorder = ReplayRecorder::Find(engine()); recorder && recorder->recording())
        recorder->Left(clock_.played());
    Save();
}

void ReplaySaver::Save() {
    ReplayRecorder* recorder = ReplayRecorder::Find(engine());
    if (!recorder || !recorder->recording()) return;
    std::string error;
    const auto file = replays::Save(engine().config().profile_dir, recorder->Take(), error);
    if (file.empty()) log().Warning("The replay of this match was not saved: " + error);
}
