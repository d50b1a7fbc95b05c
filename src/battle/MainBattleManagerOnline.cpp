// The online match: the server decides the turn order by sending every hero's SP,
// and every choice takes effect when the server echoes it.
#include "audio/ObjSoundPlayer.h"
#include "battle/BattleLog.h"
#include "battle/MainBattleManager.h"
#include "engine/core/engine.h"
#include "heroes/HeroActor.h"
#include "profile/PlayDataManager.h"

void MainBattleManager::OnlineGameStart(const std::vector<HeroTypeSaveData>& enemies) {
    if (PlayDataManager::current)
        for (const HeroTypeSaveData& entry : PlayDataManager::current->GetHeroTypeList())
            CreateActor(ToInt(entry.herotype), TeamIndex::TEAM1, entry.slotIndex);
    for (const HeroTypeSaveData& entry : enemies)
        CreateActor(ToInt(entry.herotype), TeamIndex::TEAM2, entry.slotIndex);
    m_OnlineHeroList.clear();
    m_IsOnlineStart = true;
    if (PlayDataManager::current) PlayDataManager::current->SetEndGamePoint(-10);
    if (ObjSoundPlayer::current) ObjSoundPlayer::current->SoundPlay(SOUNDNAME::ZSTARTGAME);
    m_PlayingGame = true;
    if (BattleLog* log = BattleLog::Find(engine()); log && log->enabled())
        log->Start("online", engine().config().seed, GetHeroList());
}

void MainBattleManager::OnlineGameUpdate() {
    HeroHpAllActive();
    if (m_PlayingHero) {
        if (m_Targeting) return;
        RunAction();
        return;
    }
    RemoveDeadHeroes();
    // No gauge here: SP changes only with the server's turn lists, and only the first
    // hero of its order may act.
    if (m_HeroList.empty() || !m_HeroList.front()->ActionStart()) return;
    StartTurn(*m_HeroList.front());
}

void MainBattleManager::OnlineDataRecv(const OnlineHeroData& data) {
    const TeamIndex team = data.usernum == m_onlineusernum ? TeamIndex::TEAM1 : TeamIndex::TEAM2;
    for (auto& h : m_HeroList) {
        if (!h || h->GetTeam() != team || h->GetPos() != data.heropos ||
            ToInt(h->GetHeroType()) != data.herotype)
            continue;
        h->SetSp(data.sp);
        m_OnlineHeroList.push_back(h);
    }
}

void MainBattleManager::ClearOnlineHeroList() {
    m_HeroList = std::move(m_OnlineHeroList);
    m_OnlineHeroList.clear();
    std::erase_if(m_HeroList, [](const engine::Ref<HeroActor>& h) { return !h; });
    for (size_t i = 0; i < m_HeroList.size(); ++i) {
        m_HeroList[i]->BuffTurnUpdate();
        m_HeroList[i]->SetOrderNum(static_cast<int>(i));
    }
    GameResultPrint();
}
