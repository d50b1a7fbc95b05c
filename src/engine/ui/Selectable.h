#pragma once

#include "engine/core/component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// Base of the controls. It follows the pointer so a renderer can tint the
// control by state; `interactable` false (or a non-interactable canvas group
// above) turns the control off while it stays visible.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
  public:
    bool interactable = true;

    bool IsInteractable() const;
    SelectionState state() const;

    void OnPointerEnter(const PointerEventData& event) override;
    void OnPointerExit(const PointerEventData& event) override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnDisable() override;

  private:
    bool pointer_inside_ = false;
    bool pointer_down_ = false;
};

}  // namespace engine
