#include "scenes/replay/ReplaySaver.h"

#include "base/log.h"
#include "battle/MainBattleManager.h"
#include "battle/ReplayRecorder.h"
#include "engine/core/engine.h"
#include "shell/ReplayFolder.h"

void ReplaySaver::Update() {
    MainBattleManager* battle = MainBattleManager::current.get();
    // A frame whose time stood still (a solo match held while the options window is open) is noted as
    // lasting no time: the battle still updated in it, but nothing of it advanced. A replay does not
    // hold, so it would play the frame's real length.
    const float seconds = time().delta_time == 0.0f ? 0.0f : time().unscaled_delta_time;
    clock_.Advance(seconds);
    ReplayRecorder* recorder = ReplayRecorder::Find(engine());
    // A solo match starts in the scene's first frame, an online one when the server starts it.
    if (recorder && recorder->recording() && !frames_dropped_ &&
        !replay::AddFrame(frames_, frame_count_, seconds)) {
        frames_dropped_ = true;
        frames_.clear();
    }
    // The player's clicks of this frame came before the battle's update, in the turn known before it.
    if (recorder) recorder->TimeChoices(clock_.into_turn());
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
    replay::Replay played = recorder->Take();
    played.frames = std::move(frames_);
    frames_.clear();
    frame_count_ = 0;
    frames_dropped_ = false;
    const auto file = replays::Save(engine().config().profile_dir, played, error);
    if (file.empty()) log().Warning("The replay of this match was not saved: " + error);
}
