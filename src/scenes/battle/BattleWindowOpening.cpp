/*
 * Maps a window name to a step that checks its own condition on each call and returns true once
 * there is nothing left to wait for. The shop and the options share one test of the player's turn,
 * while the chat and the invitation test whether the matchmaking window is active.
 */
#include "scenes/battle/BattleWindowOpening.h"

#include "battle/MainBattleManager.h"
#include "engine/core/game_object.h"
#include "heroes/HeroActor.h"
#include "scenes/battle/BattleShellRecipe.h"
#include "shell/BattleFindLobby.h"
#include "shell/FindFriendWindow.h"
#include "shell/InGameLoadingImage.h"

namespace {

template <class T>
engine::Ref<T> RefTo(T* p) {
    return engine::Ref<T>(p);
}

// True only while a match is running and not ended, a TEAM1 hero is acting and no skill is in use.
// True also means that current is not null, which the shop step relies on.
bool PlayersTurnToChoose() {
    const MainBattleManager* battle = MainBattleManager::current.get();
    if (!battle || !battle->GetPlayingGame() || battle->GetEndCheck()) return false;
    const HeroActor* hero = battle->GetPlayingHero();
    return hero && hero->GetTeam() == TeamIndex::TEAM1 && !battle->GetUsingSkillData();
}

}  // namespace

std::function<bool()> BattleWindowOpening(const BattleShell& shell, const std::string& window) {
    if (window == "battle-options") {
        // Over the match under way, not over an empty board.
        return [target = RefTo(shell.options.window)] {
            if (!PlayersTurnToChoose()) return false;
            if (target) target->SetActive(true);
            return true;
        };
    }
    if (window == "shop") {
        return [] {
            if (!PlayersTurnToChoose()) return false;
            MainBattleManager::current->ShopBuyWindowActive();
            return true;
        };
    }
    engine::GameObject* matchmaking =
        shell.connecting.lobby ? &shell.connecting.lobby->gameObject() : nullptr;
    if (window == "chat") {
        // The matchmaking window is the chat: it opens when the server accepts the client.
        return
            [matchmaking = RefTo(matchmaking)] { return !matchmaking || matchmaking->activeInHierarchy(); };
    }
    if (window == "invitation") {
        // Without a matchmaking window there is no wait, and without an invite window or loading
        // screen the step still returns true, so the caller does not ask forever.
        return [matchmaking = RefTo(matchmaking), invite = RefTo(shell.invite.invite)] {
            if (matchmaking && !matchmaking->activeInHierarchy()) return false;
            // An invitation as one arrives from a player of the opponent name list.
            if (invite && InGameLoadingImage::current)
                invite->ActiveWindowMsg(InGameLoadingImage::current->GetRandName(), 0);
            return true;
        };
    }
    return {};
}
