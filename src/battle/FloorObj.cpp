/*
 * Eases a tile's size toward a target that depends on its floor state, and swaps its material with
 * that state.
 */
#include "battle/FloorObj.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/MeshRenderer.h"

namespace {
// Moves a share of the remaining way, so the change slows near the target: from 0.3 to 1 with
// factor 0.2 gives 0.44. The clamp keeps a long frame from overshooting.
float Step(float from, float to, float factor) {
    return from + (to - from) * std::min(1.0f, std::max(0.0f, factor));
}
}  // namespace

void FloorObj::Start() {
    SetFloorMaterial(FLOORTYPE::DISABLE);
}

void FloorObj::OnInitialize(TeamIndex team, int index) {
    m_Team = team;
    m_Floorindex = index;
}

void FloorObj::SetFloorMaterial(FLOORTYPE type) {
    // The state is kept even when there is no mesh to show it, since GetFloorType and Update read
    // it.
    m_FloorType = type;
    const int i = ToInt(type);
    if (TargetMesh && i >= 0 && i < static_cast<int>(FloorMaterialArray.size()))
        TargetMesh->material = FloorMaterialArray[static_cast<size_t>(i)];
}

void FloorObj::FloorScaleRefresh() {
    if (!TargetMesh) return;
    engine::Transform& tile = TargetMesh->transform();
    const float k = time().delta_time * 10.0f;
    const engine::Vec3 s = tile.localScale();
    tile.SetLocalScale({Step(s.x, 0.3f, k), Step(s.y, 0.3f, k), Step(s.z, 0.3f, k)});
}

void FloorObj::Update() {
    if (!TargetMesh) return;
    float target = 1.0f;
    float k = 10.0f;
    switch (m_FloorType) {
        case FLOORTYPE::DISABLE:
            break;
        case FLOORTYPE::SELECT:
            k = 20.0f;
            break;
        case FLOORTYPE::ACTION:
            if (engine().input().GetMouseButton(0)) {
                // A held button shrinks the marked tile a little further than hovering does.
                target = 0.8f;
            } else {
                target = 0.9f;
                k = 8.0f;
            }
            break;
    }
    engine::Transform& tile = TargetMesh->transform();
    const float f = time().delta_time * k;
    const engine::Vec3 s = tile.localScale();
    tile.SetLocalScale({Step(s.x, target, f), Step(s.y, target, f), Step(s.z, target, f)});
}
