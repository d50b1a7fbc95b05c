// Choosing a skill and a target: the player's two steps, the server's echo, the computer.
#include "battle/FloorManager.h"
#include "battle/MainBattleManager.h"
#include "battle/ReplayRecorder.h"
#include "battle/rules/HeroOnBoard.h"
#include "battle/rules/TargetAI.h"
#include "battle/rules/TargetList.h"
#include "battle/rules/TeamRules.h"
#include "content/texts/LanguageMgr.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "heroes/BattleCamera.h"
#include "heroes/BattleLog.h"
#include "heroes/HeroActor.h"
#include "heroes/tables/SkillTable.h"

namespace {

// Keeps one entry per hero in the given order, the dead included with their last field false. An
// index into the result is therefore also an index into heroes, which TargetListSetting relies on;
// filtering here would make it pick the wrong heroes.
std::vector<rules::HeroOnBoard> OnBoard(const std::vector<HeroActor*>& heroes) {
    std::vector<rules::HeroOnBoard> out;
    out.reserve(heroes.size());
    for (const HeroActor* h : heroes)
        out.push_back({h->GetTeam(), h->GetPos(), h->GetHeroType(), h->GetHptoShort(), !h->GetDie()});
    return out;
}

Skilldata SkillOf(HEROTYPE kind, int slot) {
    return rules::GetSkillData(kind, slot, LanguageMgr::Msg);
}

}  // namespace

// The team and spectator checks belong to this click path only. The server's echo and the computer
// reach SetUsingSkill without them, because they also choose for TEAM2 and in watched matches.
void MainBattleManager::OnSkillClick(const std::optional<Skilldata>& skill) {
    if (!skill || !m_PlayingHero || m_PlayingHero->GetTeam() != TeamIndex::TEAM1 || m_Spectating) return;
    SetUsingSkill(skill);
}

void MainBattleManager::SetUsingSkill(const std::optional<Skilldata>& skill) {
    if (!skill || !m_PlayingHero) return;
    // Choosing the current skill again cancels it. With skill 2 current, a second call with skill
    // 2 leaves no skill at all, so callers that need it selected must clear first, as
    // ApplyOnlineStep does, or skip the call, as FindTargetAI does.
    if (m_Usingskilldata && m_Usingskilldata->SkillIndex == skill->SkillIndex) {
        ClearUsingSkillData();
        return;
    }
    m_Usingskilldata = skill;
    m_FloorTeamSelect = rules::AimedBoard(m_PlayingHero->GetTeam(), skill->TargetFloor);
    if (m_FloorManager)
        m_FloorManager->SetSelectTeam(m_FloorTeamSelect, GetHeroList(), *skill, m_PlayingHero->GetPos());
}

void MainBattleManager::SetSkillIndexSetUsingSkill(uint8_t index) {
    if (!m_PlayingHero) return;
    SetUsingSkill(SkillOf(m_PlayingHero->GetHeroType(), index));
}

void MainBattleManager::ClearUsingSkillData() {
    m_Usingskilldata.reset();
    if (skillBar) skillBar->AllSkillBtnDisable();
    if (m_FloorManager) m_FloorManager->gameObject().SetActive(false);
}

void MainBattleManager::SelectFloor(uint8_t floor) {
    if (!m_FloorManager) return;
    m_FloorManager->SelectFloor(floor);
    m_FloorManager->MouseKeyUpEvent();
}

// Commits the choice: fixes the targets, notes the choice, hands the skill to the acting hero and
// ends targeting. Without an acting hero, a current skill or a floor it changes nothing, and
// targeting goes on.
void MainBattleManager::TargetListSetting(TeamIndex board, const std::vector<int>& floors) {
    if (!m_PlayingHero || !m_Usingskilldata || floors.empty()) return;
    HeroActor& acting = *m_PlayingHero;
    const Skilldata skill = *m_Usingskilldata;
    const std::vector<HeroActor*> heroes = GetHeroList();

    // The previous targets go first, so none carries over from an earlier skill. The list may stay
    // empty when the rules find no hero on the chosen floors; the aim below allows for that.
    m_targetHeroList.clear();
    for (size_t index : rules::TargetHeroIndices(OnBoard(heroes), board, floors))
        m_targetHeroList.emplace_back(heroes[index]);

    if (BattleLog* log = BattleLog::Find(engine()); log && log->enabled()) {
        std::vector<FLOORTYPE> map;
        if (m_FloorManager)
            map.assign(m_FloorManager->GetFloorTypeList().begin(), m_FloorManager->GetFloorTypeList().end());
        log->Choose(acting, skill.SkillIndex, board, floors.front(), map, GetTargetHeroList());
    }

    // Online choices come back as server steps and are noted there, so only the TEAM1 choices of a
    // solo match are recorded here. The floor is the one selected in the floor manager; the first
    // of floors is used only without a manager.
    if (ReplayRecorder* recorder = ReplayRecorder::Find(engine());
        recorder && IsSolo() && acting.GetTeam() == TeamIndex::TEAM1) {
        replay::Choice choice;
        choice.turn = static_cast<uint32_t>(TurnCount);
        choice.slot = static_cast<uint8_t>(skill.SkillIndex);
        choice.board = board == TeamIndex::TEAM1 ? 0 : 1;
        choice.floor =
            m_FloorManager ? m_FloorManager->GetSelectIndex() : static_cast<uint8_t>(floors.front());
        recorder->Choice(choice);
    }

    // The aim is the first target's position, else the first chosen floor, else the hero's own
    // place when there is no floor manager.
    if (skill.Animtype != ANIM_TYPE::MOVE) {
        const engine::Vec3 aim =
            !m_targetHeroList.empty() && m_targetHeroList.front()
                ? m_targetHeroList.front()->transform().position()
                : (m_FloorManager ? m_FloorManager->GetFloorPosition(board, floors.front())
                                  : acting.transform().position());
        acting.SetMoveTarget(aim, 3.0f);
        acting.SetUsingSkill(skill);
    } else {
        const engine::Vec3 to = m_FloorManager ? m_FloorManager->GetFloorPosition(board, floors.front())
                                               : acting.transform().position();
        acting.SetMoveTarget(to, 0.0f);
        acting.SetUsingSkill(skill);
        // The board position changes here, as the move is handed over. It must come after the
        // target list and the log entry above, which are built while the hero still stands on its
        // old floor.
        acting.SetPos(floors.front());
    }
    // The update loop waits while this is set; clearing it lets OnlineGameUpdate go on to
    // RunAction with the skill just handed over.
    m_Targeting = false;
    if (m_SelecterObj) m_SelecterObj->SetActive(false);
    if (m_FloorManager) m_FloorManager->gameObject().SetActive(false);
    EventHeroHpActive();
}

TARGET_FLOOR MainBattleManager::GetUsingSkillTargetFloor() const {
    return m_Usingskilldata ? m_Usingskilldata->TargetFloor : TARGET_FLOOR::END;
}

// The result is 1 both for skill index 1 and for no skill; GetUsingSkillData tells the two apart.
uint8_t MainBattleManager::GetUsingSkillIndex() const {
    return m_Usingskilldata ? static_cast<uint8_t>(m_Usingskilldata->SkillIndex) : 1;
}

std::vector<HeroActor*> MainBattleManager::GetTargetHeroList() const {
    std::vector<HeroActor*> list;
    // References whose hero is gone are left out, so the result can be shorter than the stored
    // list and callers get no null pointers.
    for (const auto& t : m_targetHeroList)
        if (t) list.push_back(t.get());
    return list;
}

void MainBattleManager::AiTargetDelay() {
    // A delayed choice that comes after the match ended has nothing left to act on.
    if (m_EndGame || !m_PlayingHero) return;
    if (!FindTargetAI()) {
        // No attempt found a floor (impossible with the game's tables): the turn ends
        // as a time-out would, so the match never stalls.
        TurnEnd();
        return;
    }
    if (battleCamera) battleCamera->SetTarget(m_PlayingHero.get());
    m_Targeting = false;
}

// The search is given the gameplay random stream, which the shop's offers also draw from, so an
// additional call can shift later results in the match.
bool MainBattleManager::FindTargetAI() {
    if (!m_PlayingHero) return false;
    const HeroActor& acting = *m_PlayingHero;
    const rules::AiActor actor{acting.GetHeroType(), acting.GetTeam(), acting.GetPos()};
    std::optional<int32_t> current_index;
    if (m_Usingskilldata) current_index = m_Usingskilldata->SkillIndex;
    const auto choice =
        rules::FindTargetAI(actor, OnBoard(GetHeroList()), random().gameplay, SkillOf, current_index);
    if (!choice) return false;
    // The attempts before the successful one left no skill current that shares its index.
    const Skilldata skill = SkillOf(acting.GetHeroType(), choice->slot);
    // SetUsingSkill would cancel a skill that is already current, and SelectFloor would then run
    // with none chosen. If skill 2 is current and the choice is skill 2, the call is skipped.
    if (!m_Usingskilldata || m_Usingskilldata->SkillIndex != skill.SkillIndex) SetUsingSkill(skill);
    SelectFloor(static_cast<uint8_t>(choice->floor));
    return true;
}
