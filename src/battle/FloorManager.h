#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "battle/rules/BattleTypes.h"
#include "battle/rules/BoardGeometry.h"
#include "battle/rules/FloorTypeList.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"

namespace engine {
class GameObject;
}
class FloorObj;
class HeroActor;

// The two boards of nine floors: builds them, places heroes, works out and shows the
// floors a skill may be aimed at, marks the pattern under the pointer, and hands the
// chosen floors to the battle controller.
class FloorManager : public engine::Component {
  public:
    static constexpr float FloorSpace = 3.0f;

    // Scene data: the two board anchors and the floor template.
    std::array<engine::Ref<engine::GameObject>, 2> FloorBasePar;
    engine::PrefabRef OriFloorObj;

    void Awake() override;
    void Update() override;

    void HeroPosSetting(HeroActor& hero);
    rules::FloorTypeList& GetFloorTypeList() { return FloorTypeList; }
    void FloorTypeListClear(FLOORTYPE type = FLOORTYPE::DISABLE);
    void SetSelectTeam(TeamIndex board, const std::vector<HeroActor*>& heroes, const Skilldata& skill,
                       int acting_floor);
    void FirstFloorSetting(TeamIndex board);
    void FloorActive(TeamIndex board);
    void SelectFloor(int floor);
    static rules::FloorCoord IndexToCoord(int index);
    static int CoordToIndex(int column, int row);
    static bool IndexErrorCheck(int column, int row);
    void SetSafeFloorMatCoord(int column, int row, FLOORTYPE type = FLOORTYPE::ACTION);
    void SetSafeFloorMat(int index, FLOORTYPE type = FLOORTYPE::ACTION);
    void MouseKeyUpEvent();
    // What a release of the pointer over the marked pattern does: the click sound,
    // then the choice (solo) or its report to the server (online).
    void OnPointerReleased();
    void TurnTimeEndSend();
    engine::Vec3 GetFloorPosition(TeamIndex board, int index) const;

    // Read by tests and the autoplay driver.
    const std::vector<int>& GetTargetIndexList() const { return m_TargetIndexList; }
    uint8_t GetSelectIndex() const { return m_SelectIndex; }
    TeamIndex GetSelectTeam() const { return m_selectTeam; }
    FloorObj* GetFloor(TeamIndex board, int index) const;
    // The screen point at the centre of a floor, as the pointer would touch it.
    engine::Vec2 GetFloorScreenPoint(TeamIndex board, int index) const;

  private:
    void ShowBoard(bool shown);
    static int BoardIndex(TeamIndex board) { return board == TeamIndex::TEAM2 ? 1 : 0; }

    std::array<std::vector<engine::Ref<FloorObj>>, 2> FloorList;
    int32_t floorMask = 0;
    TeamIndex m_selectTeam = TeamIndex::TEAM1;
    std::optional<Skilldata> m_UsingSkilldata;
    rules::FloorTypeList FloorTypeList{};
    int m_SOUNDTMPFloorindex = 0;
    uint8_t m_SelectIndex = 0;
    std::vector<int> m_TargetIndexList;
};
