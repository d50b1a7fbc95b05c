/*
 * Keeps one clamped value and mirrors it into the anchors of the fill and the handle. Changes of
 * value, range or rounding all go through Set, which clamps, stores, shows and then notifies.
 * Pointer input is first turned into a fraction of the track and then takes the same path.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectPlacement.h"

namespace engine {

namespace {
bool Reversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
int AxisOf(SliderDirection d) {
    return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}
}  // namespace

void Slider::SetRange(float min_value, float max_value) {
    min_ = min_value;
    max_ = max_value;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    whole_numbers_ = whole;
    Set(value_, true);
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0.0f;
    return Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float fraction) {
    // A NaN fraction leaves the value alone, while a NaN passed to SetValue becomes the lower
    // bound.
    if (std::isnan(fraction)) return;
    SetValue(min_ + (max_ - min_) * Clamp01(fraction));
}

// With whole numbers and a range of 0.5 to 3.7, an input of 3.9 is clamped to 3.7, rounds to 4 and
// is brought back to 3.
float Slider::Clamped(float value) const {
    // The range may run backwards (10 to 0), but std::clamp needs its bounds in order.
    const float lo = std::min(min_, max_);
    const float hi = std::max(min_, max_);
    if (std::isnan(value)) value = lo;
    value = std::clamp(value, lo, hi);
    // With whole numbers the value is the nearest whole number inside the range
    // (a range holding none keeps the plain value).
    if (whole_numbers_ && std::ceil(lo) <= std::floor(hi))
        value = std::clamp(std::nearbyint(value), std::ceil(lo), std::floor(hi));
    return value;
}

void Slider::Set(float value, bool notify) {
    const float next = Clamped(value);
    const bool changed = next != value_;
    value_ = next;
    ShowValue();
    // Comes last, so a listener that reads the slider finds the new value and anchors in place.
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::OnEnable() {
    // Brings the anchors in line with the stored value without telling the listeners.
    Set(value_, false);
}

void Slider::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (event.button == 0 && IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
    if (event.button == 0 && IsInteractable()) SetFromPointer(event.position);
}

void Slider::ShowValue() {
    const int axis = AxisOf(direction);
    const float n = normalizedValue();
    const bool reversed = Reversed(direction);
    // At a fraction of 0.25, a reversed fill spans 0.75 to 1 and the handle sits at 0.75.
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin[axis] = reversed ? 1.0f - n : 0.0f;
        fill->anchorMax[axis] = reversed ? 1.0f : n;
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin[axis] = reversed ? 1.0f - n : n;
        handle->anchorMax[axis] = handle->anchorMin[axis];
    }
}

void Slider::SetFromPointer(Vec2 screen) {
    const GameObject* track = &gameObject();
    if (RectTransform* h = handleRect.get(); h && h->gameObject().parent()) {
        track = h->gameObject().parent();
    } else if (RectTransform* f = fillRect.get(); f && f->gameObject().parent()) {
        track = f->gameObject().parent();
    }
    const RectPlacement p = RectPlacement::Of(*track);
    Vec2 canvas_point;
    Vec2 local;
    if (!p.ScreenToCanvas(screen, &canvas_point) || !p.FromCanvas(canvas_point, &local)) return;
    const int axis = AxisOf(direction);
    const float length = p.local.size()[axis];
    if (length <= 0.0f) return;
    // On a track from -100 to 100, a pointer at -50 gives 50 / 200 = 0.25, or 0.75 when reversed.
    float n = Clamp01((local[axis] - p.local.min()[axis]) / length);
    if (Reversed(direction)) n = 1.0f - n;
    SetNormalizedValue(n);
}

}  // namespace engine
