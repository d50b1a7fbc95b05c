#pragma once

#include <array>
#include <deque>
#include <string>
#include <variant>

#include "engine/core/math.h"

namespace engine {

enum class Key {
    Escape,
    Return,
    Backspace,
    Delete,
    Tab,
    Space,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    F11,
    Count
};

// Pointer and keyboard state of the current frame. Backends and tests queue events;
// the engine applies them at the start of the next frame, so every component of a
// frame sees the same state. Positions are pixels, origin at the bottom left.
class Input {
  public:
    static constexpr int kButtons = 3;

    Vec2 pointerPosition() const { return pointer_; }
    // Whether a pointer is over the window: from its first move or button until it
    // leaves. A headless run with no pointer events has none.
    bool pointerPresent() const { return pointer_present_; }
    bool GetMouseButton(int button) const { return InRange(button) && held_[button]; }
    bool GetMouseButtonDown(int button) const { return InRange(button) && pressed_[button]; }
    bool GetMouseButtonUp(int button) const { return InRange(button) && released_[button]; }
    bool GetKey(Key key) const { return keys_held_[Index(key)]; }
    bool GetKeyDown(Key key) const { return keys_pressed_[Index(key)]; }
    bool GetKeyUp(Key key) const { return keys_released_[Index(key)]; }
    // Text typed this frame (UTF-8).
    const std::string& textInput() const { return text_; }
    // Text being composed by an input method, not yet committed.
    const std::string& composition() const { return composition_; }
    float scrollDelta() const { return scroll_; }

    void QueuePointerMove(Vec2 position) { queue_.push_back(PointerMove{position}); }
    void QueuePointerButton(int button, bool down) { queue_.push_back(PointerButton{button, down}); }
    // The pointer left the window; a later move or button brings it back.
    void QueuePointerLeave() { queue_.push_back(PointerLeave{}); }
    void QueueKey(Key key, bool down) { queue_.push_back(KeyEvent{key, down}); }
    void QueueText(std::string text) { queue_.push_back(TextEvent{std::move(text)}); }
    void QueueComposition(std::string text) { queue_.push_back(CompositionEvent{std::move(text)}); }
    void QueueScroll(float delta) { queue_.push_back(ScrollEvent{delta}); }
    // Convenience for code that plays as a person would: move, press, release.
    void QueueClick(Vec2 position, int button = 0) {
        QueuePointerMove(position);
        QueuePointerButton(button, true);
        QueuePointerButton(button, false);
    }
    bool HasQueuedEvents() const { return !queue_.empty(); }

    // Clears the per-frame flags and applies every queued event.
    void BeginFrame();

  private:
    struct PointerMove {
        Vec2 position;
    };
    struct PointerButton {
        int button;
        bool down;
    };
    struct PointerLeave {};
    struct KeyEvent {
        Key key;
        bool down;
    };
    struct TextEvent {
        std::string text;
    };
    struct CompositionEvent {
        std::string text;
    };
    struct ScrollEvent {
        float delta;
    };
    using Event = std::variant<PointerMove, PointerButton, PointerLeave, KeyEvent, TextEvent,
                               CompositionEvent, ScrollEvent>;

    static bool InRange(int button) { return button >= 0 && button < kButtons; }
    static size_t Index(Key key) { return static_cast<size_t>(key); }

    Vec2 pointer_{0.0f};
    bool pointer_present_ = false;
    std::array<bool, kButtons> held_{}, pressed_{}, released_{};
    std::array<bool, static_cast<size_t>(Key::Count)> keys_held_{}, keys_pressed_{}, keys_released_{};
    std::string text_;
    std::string composition_;
    float scroll_ = 0.0f;
    std::deque<Event> queue_;
};

}  // namespace engine
