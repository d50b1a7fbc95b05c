#include "scenes/replay/ReplaySaver.h"

#include "base/log.h"
#include "battle/MainBattleManager.h"
#include "battle/ReplayRecorder.h"
#include "engine/core/engine.h"
#include "shell/ReplayFolder.h"

void ReplaySaver::Update() {
    MainBattleManager* battle = MainBattleManager::current.get();
    if (battle && battle->GetEndCheck()) Save();
}

void ReplaySaver::OnDestroy() {
    Save();
}

void ReplaySaver::Save() {
    ReplayRecorder* recorder = ReplayRecorder::Find(engine());
    if (!recorder || !recorder->recording()) return;
    std::string error;
    const auto file = replays::Save(engine().config().profile_dir, recorder->Take(), error);
    if (file.empty()) log().Warning("The replay of this match was not saved: " + error);
}
