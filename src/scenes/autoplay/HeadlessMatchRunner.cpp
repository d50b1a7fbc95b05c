/*
 * Waits for the battle to end, records the result once, then counts frames before loading the next
 * battle or quitting.
 */
#include "scenes/autoplay/HeadlessMatchRunner.h"

#include "battle/MainBattleManager.h"
#include "engine/core/engine.h"
#include "scenes/BattleScene.h"
#include "scenes/autoplay/MatchSession.h"

void HeadlessMatchRunner::Update() {
    MainBattleManager* battle = MainBattleManager::current.get();
    if (!battle || !battle->GetEndCheck()) return;
    MatchSession& session = engine().Service<MatchSession>();
    if (!reported_) {
        reported_ = true;
        session.Finish(battle->GetWin(), battle->GetTurnCount());
    }
    // The frame that reports counts as the first, so with 3 the scene changes two frames later.
    if (++frames_after_ < kResultFrames) return;
    if (session.done()) {
        engine().Quit();
    } else {
        engine().scenes().LoadScene(kBattleSceneName);
    }
}
