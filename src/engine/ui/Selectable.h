#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// Multipliers of the colour of the graphic on a control's own object, by state. All
// white (the default) leaves the graphic as it is.
struct ColorBlock {
    Vec4 normal{1.0f};
    Vec4 highlighted{1.0f};
    Vec4 pressed{1.0f};
    Vec4 disabled{1.0f};
};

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
    ColorBlock colors;

    bool IsInteractable() const;
    SelectionState state() const;
    // What the renderer multiplies the graphic's colour by now.
    Vec4 StateTint() const;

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
