#pragma once

#include <cstdint>
#include <map>

#include "engine/core/math.h"

namespace engine {

class Input;

// Turns touches into the pointer the game reads: a tap is a click of the left button,
// one finger dragged past a few points holds the right button (the camera turns), two
// fingers pinching scroll (the camera zooms). Positions are screen points from the
// bottom left, as Input takes them.
class TouchGestures {
  public:
    // How far a finger goes before a touch stops being a tap, in points.
    static constexpr float kTapSlop = 10.0f;
    // Change of the distance between two fingers worth one wheel notch, in points.
    static constexpr float kPinchPerNotch = 40.0f;

    // Before the frame's touches: the pointer of a touch lifted last frame leaves now, so
    // the frame that applies a tap still has the pointer over what was tapped.
    void BeginFrame(Input& input);
    void Down(int64_t id, Vec2 at, Input& input);
    void Move(int64_t id, Vec2 at, Input& input);
    void Up(int64_t id, Vec2 at, Input& input);
    // The browser took the touches away (a system gesture): nothing stays held.
    void Cancel(Input& input);

  private:
    enum class Mode { None, Pending, Dragging, Pinching };
    float PinchDistance() const;
    void EndDrag(Input& input);

    std::map<int64_t, Vec2> fingers_;
    Mode mode_ = Mode::None;
    Vec2 start_{0.0f};
    float pinch_distance_ = 0.0f;
    bool leave_pending_ = false;
};

}  // namespace engine
