/*
 * Runs the choice of target floors on the two nine-floor boards of a battle. Awake builds the
 * floors and hides this object; SetSelectTeam stores the board and skill, works out the floor
 * types and shows it again. During TEAM1's turn, Update then repaints the board, casts a ray from
 * the pointer and collects the target indexes. A button release with targets collected becomes a
 * local action in a solo game or a report to the match listener online. m_selectTeam,
 * m_UsingSkilldata and FloorTypeList carry the choice between these steps.
 */
#include "battle/FloorManager.h"

#include "audio/ObjSoundPlayer.h"
#include "battle/FloorObj.h"
#include "battle/MainBattleManager.h"
#include "battle/rules/BoardGeometry.h"
#include "battle/rules/PatternFloors.h"
#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/Physics.h"
#include "heroes/HeroActor.h"
#include "heroes/MatchListener.h"
#include "profile/PlayDataManager.h"

namespace {
void PlaySound(SOUNDNAME sound) {
    if (ObjSoundPlayer::current) ObjSoundPlayer::current->SoundPlay(sound);
}

// Without a PlayDataManager the game counts as solo, so moves are then resolved locally.
bool IsSoloGame() {
    return !PlayDataManager::current || PlayDataManager::current->GetIsSoloGame();
}
}  // namespace

void FloorManager::Awake() {
    m_TargetIndexList.clear();
    FloorTypeListClear();
    floorMask = engine::LayerMask("Floor");
    // Without this object to copy, both lists stay empty; GetFloor then returns null and
    // GetFloorPosition computes the places itself.
    if (OriFloorObj) {
        for (int board = 0; board < 2; ++board) {
            engine::GameObject* anchor = FloorBasePar[static_cast<size_t>(board)].get();
            // Columns run toward negative x on the first board and positive x on the second, so
            // the two mirror each other. GetFloorPosition repeats this formula, and the two have
            // to change together.
            const float direction = board == 0 ? -1.0f : 1.0f;
            for (int i = 0; i < 9; ++i) {
                const auto coord = rules::IndexToCoord(i);
                const engine::Vec3 base = anchor ? anchor->transform().position() : engine::Vec3(0.0f);
                const engine::Vec3 at =
                    base + engine::Vec3(direction * FloorSpace * static_cast<float>(coord.column), 0.0f,
                                        FloorSpace * static_cast<float>(coord.row));
                engine::GameObject& floor =
                    scene().Instantiate(*OriFloorObj, at, engine::QuatIdentity(), anchor);
                floor.SetName(std::to_string(i));
                FloorObj* obj = floor.GetComponent<FloorObj>();
                if (!obj) continue;
                obj->OnInitialize(board == 0 ? TeamIndex::TEAM1 : TeamIndex::TEAM2, i);
                // GetFloor looks a floor up by its place in this list, so floors must be added in
                // index order.
                FloorList[static_cast<size_t>(board)].emplace_back(obj);
            }
        }
    }
    gameObject().SetActive(false);
}

// The hero's team and floor must be set before the call, since both the facing and the place come
// from them.
void FloorManager::HeroPosSetting(HeroActor& hero) {
    const bool team1 = hero.GetTeam() == TeamIndex::TEAM1;
    hero.transform().SetRotation(engine::QuatFromEuler(0.0f, team1 ? 90.0f : -90.0f, 0.0f));
    hero.transform().SetPosition(GetFloorPosition(hero.GetTeam(), hero.GetPos()));
}

void FloorManager::FloorTypeListClear(FLOORTYPE type) {
    FloorTypeList.fill(type);
}

// This only computes the types; the floors take on their look when FloorActive next paints them.
// Heroes that report GetDie are still passed on, with that flag inverted, so the rules code sees
// them too.
void FloorManager::SetSelectTeam(TeamIndex board, const std::vector<HeroActor*>& heroes,
                                 const Skilldata& skill, int acting_floor) {
    m_selectTeam = board;
    m_UsingSkilldata = skill;
    FirstFloorSetting(board);
    std::vector<rules::HeroOnBoard> on_board;
    for (const HeroActor* h : heroes)
        if (h)
            on_board.push_back(
                {h->GetTeam(), h->GetPos(), h->GetHeroType(), h->GetHptoShort(), !h->GetDie()});
    FloorTypeList = rules::SetSelectTeam(rules::OccupiedFloorsOf(on_board, board), skill, acting_floor);
}

void FloorManager::FirstFloorSetting(TeamIndex board) {
    gameObject().SetActive(true);
    const bool second = board == TeamIndex::TEAM2;
    for (int i = 0; i < 9; ++i) {
        FloorObj* mine = GetFloor(TeamIndex::TEAM1, i);
        FloorObj* theirs = GetFloor(TeamIndex::TEAM2, i);
        if (mine) mine->gameObject().SetActive(!second);
        if (theirs) theirs->gameObject().SetActive(second);
        // Refreshed only after the floor has been activated, and only on the board being shown.
        if (FloorObj* shown = second ? theirs : mine) shown->FloorScaleRefresh();
    }
}

FloorObj* FloorManager::GetFloor(TeamIndex board, int index) const {
    const auto& list = FloorList[static_cast<size_t>(BoardIndex(board))];
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

void FloorManager::FloorActive(TeamIndex /*board*/) {
    // Painting the base types first wipes the highlight left by the previous call before the
    // floors under the pointer are marked.
    for (int i = 0; i < 9; ++i)
        if (FloorObj* f = GetFloor(m_selectTeam, i))
            f->SetFloorMaterial(FloorTypeList[static_cast<size_t>(i)]);
    engine::Camera* camera = engine::Camera::Main(scene());
    if (!camera) return;
    const auto hit = engine().Service<engine::Physics>().RaycastFromScreen(
        *camera, engine().input().pointerPosition(), floorMask);
    if (!hit || !hit->gameObject) return;
    // The ray hits a child object, while FloorObj sits on its parent.
    engine::GameObject* parent = hit->gameObject->parent();
    FloorObj* floor = parent ? parent->GetComponent<FloorObj>() : nullptr;
    if (!floor) return;
    if (floor->GetFloorType() != FLOORTYPE::DISABLE && m_UsingSkilldata) {
        SelectFloor(floor->GetFloorindex());
        // Sounds only when the pointer reaches a different floor. Leaving the board does not reset
        // the remembered index, so coming back to the same floor is silent.
        if (floor->GetFloorindex() != m_SOUNDTMPFloorindex) PlaySound(SOUNDNAME::ZSBUYITEM);
    }
    m_SOUNDTMPFloorindex = floor->GetFloorindex();
}

void FloorManager::SelectFloor(int floor) {
    // Kept apart from the target list: an online move reports this one floor, while a solo move
    // uses the list expanded by the skill's pattern.
    m_SelectIndex = static_cast<uint8_t>(floor);
    m_TargetIndexList.clear();
    const TARGET_TYPE pattern = m_UsingSkilldata ? m_UsingSkilldata->Targettype : TARGET_TYPE::ONETARGET;
    for (int index : rules::SelectFloor(floor, pattern))
        SetSafeFloorMat(index);
}

rules::FloorCoord FloorManager::IndexToCoord(int index) {
    return rules::IndexToCoord(index);
}
int FloorManager::CoordToIndex(int column, int row) {
    return rules::CoordToIndex(column, row);
}
bool FloorManager::IndexErrorCheck(int column, int row) {
    return rules::IndexErrorCheck(column, row);
}

void FloorManager::SetSafeFloorMatCoord(int column, int row, FLOORTYPE type) {
    // A true result from IndexErrorCheck means the coordinate is refused, hence the negation.
    if (!IndexErrorCheck(column, row)) SetSafeFloorMat(CoordToIndex(column, row), type);
}

void FloorManager::SetSafeFloorMat(int index, FLOORTYPE type) {
    if (index < 0 || index >= 9) return;
    if (FloorObj* f = GetFloor(m_selectTeam, index)) f->SetFloorMaterial(type);
    // Only ACTION floors become targets; painting any other type leaves the list alone.
    if (type == FLOORTYPE::ACTION) m_TargetIndexList.push_back(index);
}

void FloorManager::Update() {
    MainBattleManager* battle = MainBattleManager::current.get();
    if (!battle || battle->GetTurn() != TeamIndex::TEAM1 || battle->Spectating()) return;
    // Emptied before FloorActive refills it, so a pointer off the board or over a DISABLE floor
    // leaves no targets and a release then cannot act on an earlier choice.
    m_TargetIndexList.clear();
    FloorActive(m_selectTeam);
    // An open shop blocks the release but not the highlighting, which has already been done above.
    if (battle->GetActiveShop() || !engine().input().GetMouseButtonUp(0)) return;
    OnPointerReleased();
}

void FloorManager::OnPointerReleased() {
    MainBattleManager* battle = MainBattleManager::current.get();
    if (!battle) return;
    // The click sounds for any release that gets here, even one without targets.
    PlaySound(SOUNDNAME::ZCLICK);
    if (m_TargetIndexList.empty()) return;
    if (IsSoloGame()) {
        MouseKeyUpEvent();
        if (battle->skillBar) battle->skillBar->SetShown(false);
        return;
    }
    // After a time-out was sent the server ends this turn; a move now would land on a later one.
    if (!battle->ClaimOnlineAnswer()) return;
    // Online, the move is only reported as skill, board and floor; TargetListSetting is not called
    // here, unlike in the solo branch.
    if (battle->matchListener)
        battle->matchListener->OnMoveMade(battle->GetUsingSkillIndex(),
                                          static_cast<uint8_t>(ToInt(m_selectTeam)), m_SelectIndex);
    if (battle->skillBar) battle->skillBar->SetShown(false);
    gameObject().SetActive(false);
}

void FloorManager::MouseKeyUpEvent() {
    if (MainBattleManager::current)
        MainBattleManager::current->TargetListSetting(m_selectTeam, m_TargetIndexList);
    gameObject().SetActive(false);
}

// Reports a skipped turn in place of a move, whatever the pointer is over, and closes the
// selection just as a move does.
void FloorManager::TurnTimeEndSend() {
    if (MainBattleManager* battle = MainBattleManager::current.get()) {
        if (battle->matchListener) battle->matchListener->OnTurnSkipped();
        if (battle->skillBar) battle->skillBar->SetShown(false);
    }
    gameObject().SetActive(false);
}

engine::Vec3 FloorManager::GetFloorPosition(TeamIndex board, int index) const {
    if (FloorObj* f = GetFloor(board, index)) return f->transform().position();
    const engine::GameObject* anchor = FloorBasePar[static_cast<size_t>(BoardIndex(board))].get();
    const engine::Vec3 base = anchor ? anchor->transform().position() : engine::Vec3(0.0f);
    // Used when the floor object does not exist. The index is clamped, so -1 gives the place of
    // floor 0 and 12 that of floor 8.
    const auto coord = rules::IndexToCoord(std::clamp(index, 0, 8));
    const float direction = board == TeamIndex::TEAM2 ? 1.0f : -1.0f;
    return base + engine::Vec3(direction * FloorSpace * static_cast<float>(coord.column), 0.0f,
                               FloorSpace * static_cast<float>(coord.row));
}

engine::Vec2 FloorManager::GetFloorScreenPoint(TeamIndex board, int index) const {
    const engine::Camera* camera = engine::Camera::Main(const_cast<FloorManager*>(this)->scene());
    // Without a main camera the result is (0, 0), which a caller cannot tell from a real point
    // there.
    if (!camera) return {0.0f, 0.0f};
    const engine::Vec3 p = camera->WorldToScreenPoint(GetFloorPosition(board, index));
    return {p.x, p.y};
}
