#pragma once

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

// The pointer as the event system reports it to handlers. Positions are screen
// pixels with the origin at the bottom left.
struct PointerEventData {
    Vec2 position{0.0f};
    Vec2 delta{0.0f};          // movement since the previous frame
    Vec2 pressPosition{0.0f};  // where the current press began
    int button = 0;
    Ref<GameObject> pointerEnter;     // topmost UI object under the pointer
    Ref<GameObject> pointerPress;     // object that received the press (gets the release)
    Ref<GameObject> rawPointerPress;  // object hit when the press began
    Ref<GameObject> pointerDrag;      // object that receives drag events of this press
    bool dragging = false;
    bool eligibleForClick = false;  // cleared when a drag takes the press away
};

}  // namespace engine
