/*
 * Turns queued device events into the input state of one frame. The press and release flags, typed
 * text and scroll start empty, then the queue is drained oldest first. Held buttons and keys, the
 * pointer and the composition carry over between frames.
 */
#include "engine/core/input.h"

namespace engine {

void Input::BeginFrame() {
    pressed_.fill(false);
    released_.fill(false);
    keys_pressed_.fill(false);
    keys_released_.fill(false);
    text_.clear();
    scroll_ = 0.0f;
    while (!queue_.empty()) {
        Event event = std::move(queue_.front());
        queue_.pop_front();
        if (auto* move = std::get_if<PointerMove>(&event)) {
            pointer_ = move->position;
            pointer_present_ = true;
        } else if (std::holds_alternative<PointerLeave>(event)) {
            pointer_present_ = false;
        } else if (auto* button = std::get_if<PointerButton>(&event)) {
            pointer_present_ = true;
            if (!InRange(button->button)) continue;
            // Flags come from comparing with the held state, so a repeated down sets nothing,
            // while a press and release queued in one frame leave both flags true and the button
            // not held.
            if (button->down && !held_[button->button]) pressed_[button->button] = true;
            if (!button->down && held_[button->button]) released_[button->button] = true;
            held_[button->button] = button->down;
        } else if (auto* key = std::get_if<KeyEvent>(&event)) {
            const size_t i = Index(key->key);
            if (key->down && !keys_held_[i]) keys_pressed_[i] = true;
            if (!key->down && keys_held_[i]) keys_released_[i] = true;
            keys_held_[i] = key->down;
        } else if (auto* text = std::get_if<TextEvent>(&event)) {
            text_ += text->text;
            // Committed text ends the composition it came from.
            composition_.clear();
        } else if (auto* composition = std::get_if<CompositionEvent>(&event)) {
            composition_ = composition->text;
        } else if (auto* scroll = std::get_if<ScrollEvent>(&event)) {
            scroll_ += scroll->delta;
        }
    }
}

}  // namespace engine
