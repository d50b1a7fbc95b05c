#pragma once

#include "engine/core/component.h"
#include "engine/ui/EventHandlers.h"

class HeroActor;

// On a hero's overhead display: while the pointer is over it, the acting-hero panel
// shows that hero; when it leaves, the panel shows the acting hero again.
class HeroUISelectPrint : public engine::Component,
                          public engine::IPointerEnterHandler,
                          public engine::IPointerExitHandler {
  public:
    engine::Ref<HeroActor> m_Herodata;

    void Awake() override;
    void OnPointerEnter(const engine::PointerEventData& event) override;
    void OnPointerExit(const engine::PointerEventData& event) override;
};
