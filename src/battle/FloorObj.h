#pragma once

#include <array>

#include "battle/rules/BattleTypes.h"
#include "engine/core/component.h"
#include "engine/render/render_data.h"

namespace engine {
class MeshRenderer;
}

// One floor of a board: its team and index, its state shown through its material,
// and the breathing of its tile.
class FloorObj : public engine::Component {
  public:
    // Set in the floor template: the tile's visible mesh and the three materials
    // indexed by FLOORTYPE (disabled, selectable, action).
    engine::Ref<engine::MeshRenderer> TargetMesh;
    std::array<engine::MaterialPtr, 3> FloorMaterialArray;

    void Start() override;
    void Update() override;

    void OnInitialize(TeamIndex team, int index);
    FLOORTYPE GetFloorType() const { return m_FloorType; }
    int GetFloorindex() const { return m_Floorindex; }
    TeamIndex GetTeam() const { return m_Team; }
    void SetFloorMaterial(FLOORTYPE type);
    // One step of the tile's scale toward 0.3: a newly shown board grows from small.
    void FloorScaleRefresh();

  private:
    TeamIndex m_Team = TeamIndex::TEAM1;
    int m_Floorindex = 0;
    FLOORTYPE m_FloorType = FLOORTYPE::DISABLE;
};
