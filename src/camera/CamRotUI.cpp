/*
 * Turns the vertical part of each drag step into a zoom request to the current camera rig, keeping
 * the last pointer position between events.
 */
#include "camera/CamRotUI.h"

#include "camera/CamManager.h"
#include "engine/core/engine.h"
#include "engine/ui/PointerEventData.h"

namespace {
constexpr float kZoomFactor = 0.01f;
}

void CamRotUI::OnBeginDrag(const engine::PointerEventData& event) {
    m_vPrePos = engine::Vec3(event.position, 0.0f);
}

void CamRotUI::OnDrag(const engine::PointerEventData& event) {
    const float moved = event.position.y - m_vPrePos.y;
    // With no rig the step is dropped, yet the position below still advances, so a later step does
    // not jump.
    if (CamManager::current)
        CamManager::current->OnDragSize(moved * engine().screen().dpi * time().delta_time * kZoomFactor);
    m_vPrePos = engine::Vec3(event.position, 0.0f);
}

void CamRotUI::OnEndDrag(const engine::PointerEventData& event) {
    m_vPrePos = engine::Vec3(event.position, 0.0f);
}
