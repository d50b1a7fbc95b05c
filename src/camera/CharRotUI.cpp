/*
 * Spins a model by the horizontal distance the pointer covered since the previous drag event.
 */
#include "camera/CharRotUI.h"

#include "engine/core/game_object.h"
#include "engine/ui/PointerEventData.h"

namespace {
constexpr float kDegreesPerPixel = -0.28f;
}

void CharRotUI::OnBeginDrag(const engine::PointerEventData& event) {
    m_vPrePos = engine::Vec3(event.position, 0.0f);
}

void CharRotUI::OnDrag(const engine::PointerEventData& event) {
    const float moved = event.position.x - m_vPrePos.x;
    if (Char) {
        engine::Transform& model = Char->transform();
        // Multiplying on the left applies the turn after the existing rotation, so a tilted model
        // still spins upright; 100 pixels to the right give -28 degrees.
        model.SetRotation(engine::QuatFromEuler(0.0f, moved * kDegreesPerPixel, 0.0f) * model.rotation());
    }
    m_vPrePos = engine::Vec3(event.position, 0.0f);
}

void CharRotUI::OnEndDrag(const engine::PointerEventData& event) {
    m_vPrePos = engine::Vec3(event.position, 0.0f);
}
