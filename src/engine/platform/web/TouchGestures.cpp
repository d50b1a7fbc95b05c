/*
 * Follows the fingers on the screen and queues pointer moves, buttons and scrolls on Input. The
 * first finger waits in Pending until it is lifted as a tap or moves far enough to drag; a second
 * one turns either into a pinch. BeginFrame has to run before the frame's touches, as it sends the
 * leave that the last lift put off.
 */
#include "engine/platform/web/TouchGestures.h"

#include <glm/geometric.hpp>

#include "engine/core/input.h"

namespace engine {

namespace {
constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;
}  // namespace

float TouchGestures::PinchDistance() const {
    if (fingers_.size() < 2) return 0.0f;
    auto it = fingers_.begin();
    const Vec2 a = it->second;
    const Vec2 b = (++it)->second;
    return glm::length(a - b);
}

// Releases the button that Move pressed, but leaves mode_ for the caller to set.
void TouchGestures::EndDrag(Input& input) {
    if (mode_ == Mode::Dragging) input.QueuePointerButton(kRightButton, false);
}

void TouchGestures::BeginFrame(Input& input) {
    if (!leave_pending_) return;
    leave_pending_ = false;
    if (fingers_.empty()) input.QueuePointerLeave();
}

void TouchGestures::Down(int64_t id, Vec2 at, Input& input) {
    leave_pending_ = false;
    fingers_[id] = at;
    if (fingers_.size() == 1) {
        mode_ = Mode::Pending;
        start_ = at;
        input.QueuePointerMove(at);
        return;
    }
    // A second finger: whatever the first was doing becomes a pinch.
    EndDrag(input);
    mode_ = Mode::Pinching;
    pinch_distance_ = PinchDistance();
}

void TouchGestures::Move(int64_t id, Vec2 at, Input& input) {
    auto it = fingers_.find(id);
    if (it == fingers_.end()) return;
    it->second = at;
    switch (mode_) {
        case Mode::Pending:
            // From (100, 100) a move to (106, 108) is exactly 10 points, which already starts a
            // drag.
            if (glm::length(at - start_) < kTapSlop) return;
            mode_ = Mode::Dragging;
            // The pointer goes back to where the touch began before the press, so the drag
            // includes the distance covered while waiting.
            input.QueuePointerMove(start_);
            input.QueuePointerButton(kRightButton, true);
            input.QueuePointerMove(at);
            return;
        case Mode::Dragging:
            input.QueuePointerMove(at);
            return;
        case Mode::Pinching: {
            const float distance = PinchDistance();
            const float notches = (distance - pinch_distance_) / kPinchPerNotch;
            // Fingers apart zoom in, as the wheel forward does.
            if (notches >= 0.25f || notches <= -0.25f) {
                input.QueueScroll(notches);
                pinch_distance_ = distance;
            }
            return;
        }
        case Mode::None:
            return;
    }
}

void TouchGestures::Up(int64_t id, Vec2 at, Input& input) {
    // A finger that Cancel has already forgotten does nothing when it lifts.
    if (fingers_.erase(id) == 0) return;
    if (mode_ == Mode::Pending) {
        input.QueueClick(at, kLeftButton);
    } else if (mode_ == Mode::Dragging) {
        input.QueuePointerMove(at);
        EndDrag(input);
    }
    if (fingers_.empty()) {
        mode_ = Mode::None;
        leave_pending_ = true;
    } else if (mode_ != Mode::Pinching) {
        mode_ = Mode::None;
    } else if (fingers_.size() == 1) {
        // One finger left of a pinch does nothing until it is lifted.
        mode_ = Mode::None;
    }
}

void TouchGestures::Cancel(Input& input) {
    EndDrag(input);
    fingers_.clear();
    mode_ = Mode::None;
    leave_pending_ = true;
}

}  // namespace engine
