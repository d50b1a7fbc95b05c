#pragma once

#include "audio/SOUNDNAME.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/ui/EventHandlers.h"

// The press feel of a button: it shrinks while pressed, swells and settles back on
// release with a click sound, and recovers when the pointer slides off.
class ButtonEffect : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerExitHandler {
  public:
    ButtonEffect();

    SOUNDNAME soundtype = SOUNDNAME::ZCLICK;
    bool clickCheck = false;

    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;
    void OnPointerExit(const engine::PointerEventData& event) override;

  private:
    engine::Routine DownClick();
    engine::Routine UpClick();
    engine::Routine RecoverClick();
    void SetScale(float scale);
    float Scale() const;
};
