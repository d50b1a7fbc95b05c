// The online match: the server decides the turn order by sending every hero's SP,
// and every choice takes effect when the server echoes it.
#include <algorithm>

#include "audio/ObjSoundPlayer.h"
#include "battle/MainBattleManager.h"
#include "battle/ReplayRecorder.h"
#include "battle/rules/TurnOrder.h"
#include "engine/core/engine.h"
#include "heroes/BattleLog.h"
#include "heroes/HeroActor.h"
#include "profile/PlayDataManager.h"

void MainBattleManager::OnlineGameStart(const std::vector<HeroTypeSaveData>& enemies) {
    OnlineGameStart(PlayDataManager::current ? PlayDataManager::current->GetHeroTypeList()
                                             : std::vector<HeroTypeSaveData>{},
                    enemies);
}

void MainBattleManager::OnlineGameStart(const std::vector<HeroTypeSaveData>& own,
                                        const std::vector<HeroTypeSaveData>& enemies) {
    if (ReplayRecorder* recorder = ReplayRecorder::Find(engine()))
        recorder->OnlineStart(engine().config().seed, m_onlineusernum, own, enemies);
    m_OnlineStartedAt = time().time;
    for (const HeroTypeSaveData& entry : own)
        CreateActor(ToInt(entry.herotype), TeamIndex::TEAM1, entry.slotIndex);
    for (const HeroTypeSaveData& entry : enemies)
        CreateActor(ToInt(entry.herotype), TeamIndex::TEAM2, entry.slotIndex);
    m_OnlineHeroList.clear();
    m_OnlineSteps.clear();
    m_OnlineStepCount = 0;
    m_EchoListDue = false;
    m_IsOnlineStart = true;
    // A match left unfinished counts as lost, unless this device only watches it.
    if (PlayDataManager::current && !m_Spectating) PlayDataManager::current->SetEndGamePoint(-10);
    if (ObjSoundPlayer::current) ObjSoundPlayer::current->SoundPlay(SOUNDNAME::ZSTARTGAME);
    m_PlayingGame = true;
    if (BattleLog* log = BattleLog::Find(engine()); log && log->enabled())
        log->Start("online", engine().config().seed, GetHeroList());
}

void MainBattleManager::OnlineGameUpdate() {
    ApplyOnlineSteps();
    if (m_EndGame) return;
    if (!m_PlayingHero || m_Targeting) HeroHpAllActive();  // as in SoloGameUpdate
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
    // A living hero the server no longer names (a side that forfeited by its time-outs)
    // leaves play here, so it hands its figures to the result window now: the end of the
    // match only asks the heroes still in the list, and the dead reported when they died.
    for (const auto& h : m_HeroList) {
        if (!h || h->GetDie()) continue;
        if (std::find(m_OnlineHeroList.begin(), m_OnlineHeroList.end(), h) == m_OnlineHeroList.end())
            h->PrintDataAdd();
    }
    m_HeroList = std::move(m_OnlineHeroList);
    m_OnlineHeroList.clear();
    std::erase_if(m_HeroList, [](const engine::Ref<HeroActor>& h) { return !h; });
    for (size_t i = 0; i < m_HeroList.size(); ++i) {
        m_HeroList[i]->BuffTurnUpdate();
        m_HeroList[i]->SetOrderNum(static_cast<int>(i));
    }
    GameResultPrint();
}

// A device that fell behind (a slow frame, a stall) still shows the previous action or has not yet
// started the turn when the server's next steps arrive; they wait here, in order, so that both devices
// carry out the same steps on the same turns.
void MainBattleManager::OnlineMoveRecv(uint8_t skill, uint8_t team, uint8_t floor) {
    history::Step noted;
    noted.kind = history::StepKind::Move;
    noted.skill = skill;
    // The board byte names this device's own board 0; the history names boards by player.
    const uint8_t seat = m_onlineusernum == 2 ? 1 : 0;
    noted.board = team == 0 ? seat : static_cast<uint8_t>(1 - seat);
    noted.floor = floor;
    NoteOnlineStep(std::move(noted));
    OnlineStep step;
    step.kind = OnlineStep::Kind::Move;
    step.skill = skill;
    step.floor = floor;
    QueueOnlineStep(std::move(step));
}

void MainBattleManager::OnlineTurnListRecv(const std::vector<OnlineHeroData>& entries, uint8_t closing) {
    history::Step noted;
    noted.kind = history::StepKind::TurnList;
    noted.entries = entries;
    noted.closing = closing;
    NoteOnlineStep(std::move(noted));
    OnlineStep step;
    step.kind = OnlineStep::Kind::TurnList;
    step.entries = entries;
    step.closing = closing;
    QueueOnlineStep(std::move(step));
}

void MainBattleManager::OnlineBuyRecv(uint8_t item) {
    history::Step noted;
    noted.kind = history::StepKind::Buy;
    noted.item = item;
    NoteOnlineStep(std::move(noted));
    OnlineStep step;
    step.kind = OnlineStep::Kind::Buy;
    step.item = item;
    QueueOnlineStep(std::move(step));
}

void MainBattleManager::OnlineExitRecv() {
    history::Step noted;
    noted.kind = history::StepKind::Exit;
    noted.player = m_onlineusernum == 2 ? 0 : 1;  // the other player left
    NoteOnlineStep(std::move(noted));
    // The win waits behind the steps that came before it, and for the action under way to play out:
    // its strikes belong to the match, so the end is the last thing the battle log shows.
    OnlineStep step;
    step.kind = OnlineStep::Kind::Exit;
    QueueOnlineStep(std::move(step));
}

void MainBattleManager::NoteOnlineStep(history::Step step) {
    if (m_IsOnlineStart) ++m_OnlineStepCount;
    ReplayRecorder* recorder = ReplayRecorder::Find(engine());
    if (!recorder || !m_IsOnlineStart) return;
    const double since = std::max(0.0, time().time - m_OnlineStartedAt);
    step.at_ms = static_cast<uint32_t>(std::min(since * 1000.0, 4.0e9));
    recorder->OnlineStep(std::move(step));
}

void MainBattleManager::QueueOnlineStep(OnlineStep step) {
    m_OnlineSteps.push_back(std::move(step));
    ApplyOnlineSteps();
}

void MainBattleManager::ApplyOnlineSteps() {
    while (!m_OnlineSteps.empty() && OnlineStepReady(m_OnlineSteps.front())) {
        const OnlineStep step = std::move(m_OnlineSteps.front());
        m_OnlineSteps.pop_front();
        ApplyOnlineStep(step);
    }
}

bool MainBattleManager::TurnStartDue() const {
    for (const auto& h : m_HeroList) {
        if (!h || h->GetDie()) continue;
        return h->GetSp() >= rules::kActionSp;
    }
    return false;
}

bool MainBattleManager::OnlineStepReady(const OnlineStep& step) const {
    if (!m_IsOnlineStart || m_EndGame) return true;
    if (step.kind == OnlineStep::Kind::TurnList && m_EchoListDue) return true;
    if (step.kind == OnlineStep::Kind::Exit) return !m_PlayingHero || m_Targeting;
    // Every other step belongs to a turn this device has begun and not yet left: none while an action
    // still plays out, or while the next turn is due to start.
    if (m_PlayingHero) return m_Targeting;
    return !TurnStartDue();
}

void MainBattleManager::ApplyOnlineStep(const OnlineStep& step) {
    switch (step.kind) {
        case OnlineStep::Kind::Move:
            ClearUsingSkillData();
            SetSkillIndexSetUsingSkill(step.skill);
            SelectFloor(step.floor);
            m_EchoListDue = true;
            return;
        case OnlineStep::Kind::TurnList:
            m_EchoListDue = false;
            for (const OnlineHeroData& e : step.entries)
                OnlineDataRecv(e);
            if (step.closing == 3) TurnEnd();
            ClearOnlineHeroList();
            return;
        case OnlineStep::Kind::Buy:
            BuyItem(step.item);
            return;
        case OnlineStep::Kind::Exit:
            EndGameWindow(true);
            return;
    }
}

void MainBattleManager::Spectate() {
    SpectateReplay();
    // The heroes take theirs when they are made: none is told anything to pass on.
    matchListener.reset();
}

bool MainBattleManager::ClaimOnlineAnswer() {
    if (m_Spectating || m_OnlineAnswered) return false;
    m_OnlineAnswered = true;
    return true;
}
