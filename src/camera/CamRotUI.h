#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/EventHandlers.h"

// A drag area of the battle screen: vertical drags zoom the battle camera (up zooms in).
class CamRotUI : public engine::Component,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
  public:
    engine::Vec3 m_vPrePos{0.0f};

    void OnBeginDrag(const engine::PointerEventData& event) override;
    void OnDrag(const engine::PointerEventData& event) override;
    void OnEndDrag(const engine::PointerEventData& event) override;
};
