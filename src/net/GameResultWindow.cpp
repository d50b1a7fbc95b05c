/*
 * Puts the end of a match on screen: the battle music gives way to an end sound, the verdict text
 * and the rank points are set, then the window opens. Hero boxes arrive through separate calls,
 * one per tally, each placed under its team's parent. Collaborators reached through a static Ref
 * or a field are tested first, so a missing one costs only its own part.
 */
#include "net/GameResultWindow.h"

#include "audio/BGMPlayer.h"
#include "audio/ObjSoundPlayer.h"
#include "content/texts/LanguageMgr.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/singleton.h"
#include "engine/ui/Text.h"
#include "net/ResultIDBox.h"
#include "profile/PlayDataManager.h"

namespace {
constexpr int kVictoryMsg = 116;
constexpr int kDefeatMsg = 117;
constexpr const char* kLobbyScene = "1.Lobby";
}  // namespace

void GameResultWindow::Awake() {
    engine::ClaimCurrent(current, this, log(), "GameResultWindow Not Single", base::LogLevel::Error);
}

void GameResultWindow::ActiveWindow(bool victory) {
    if (BGMPlayer::current) BGMPlayer::current->StopBGM();
    if (ObjSoundPlayer::current) ObjSoundPlayer::current->SoundPlay(SOUNDNAME::ZENDGAME);
    if (WinloseText) WinloseText->text = LanguageMgr::Msg(victory ? kVictoryMsg : kDefeatMsg);
    // Stored before the window shows: the rank bar inside it reads this match's points.
    if (PlayDataManager::current)
        PlayDataManager::current->SetEndGamePoint(victory ? kVictoryPoints : kDefeatPoints);
    if (ResultWindow) ResultWindow->SetActive(true);
}

void GameResultWindow::AddHeroData(HEROTYPE type, float damage, float hit, float heal, TeamIndex team,
                                   const std::vector<uint8_t>& items) {
    engine::GameObject* parent = nullptr;
    if (team == TeamIndex::TEAM1) parent = RedHeroParant.get();
    if (team == TeamIndex::TEAM2) parent = BlueHeroParant.get();
    // Any team other than TEAM1 or TEAM2 leaves the parent null, and its tally is dropped instead
    // of landing on the wrong side.
    if (!parent || !HeroBoxTemplate) return;
    engine::GameObject& box = scene().Instantiate(*HeroBoxTemplate, parent);
    if (auto* id_box = box.GetComponentInChildren<ResultIDBox>(true))
        id_box->OnSetting(type, damage, hit, heal, items);
    // The last box added is shown first.
    box.SetAsFirstSibling();
}

// The callback is tested before it is called because an empty std::function throws when invoked.
void GameResultWindow::OnGotoLobby() {
    // A scene without a loading screen still leaves for the lobby, only at once.
    if (!changeScene || !changeScene(kLobbyScene)) engine().scenes().LoadScene(kLobbyScene);
}
