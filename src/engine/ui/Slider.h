#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between a minimum and a maximum (0 and 1 unless set). Pressing or
// dragging on it sets the value from where the pointer is along the slider's
// track: the parent of the handle, else the parent of the fill, else the slider.
// The fill's anchors span the value's share of the track and the handle sits at it.
class Slider : public Selectable, public IDragHandler {
  public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    UiEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Keeps the value inside the new range (telling the listeners if it moves).
    void SetRange(float min_value, float max_value);
    bool wholeNumbers() const { return whole_numbers_; }
    void SetWholeNumbers(bool whole);

    float value() const { return value_; }
    // Clamped to the range (rounded with whole numbers); listeners hear of changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    void OnEnable() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

  private:
    void Set(float value, bool notify);
    float Clamped(float value) const;
    void ShowValue();
    void SetFromPointer(Vec2 screen);

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool whole_numbers_ = false;
};

}  // namespace engine
