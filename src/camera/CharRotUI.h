#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class GameObject;
}

// A drag area over a character model: horizontal drags turn the model about the
// vertical axis.
class CharRotUI : public engine::Component,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
  public:
    engine::Vec3 m_vPrePos{0.0f};
    engine::Ref<engine::GameObject> Char;

    void OnBeginDrag(const engine::PointerEventData& event) override;
    void OnDrag(const engine::PointerEventData& event) override;
    void OnEndDrag(const engine::PointerEventData& event) override;
};
