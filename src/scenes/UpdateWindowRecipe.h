#pragma once

#include <functional>

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class UpdateWindow;

// The window a refused version opens (see UpdateWindow): a title, the message, the
// store control and the way on (`back_msg`, whose click calls `back`; empty: the window
// closes).
struct UpdateWindowParts {
    engine::GameObject* window = nullptr;  // hidden
    UpdateWindow* update = nullptr;
    engine::Button* store = nullptr;
    engine::Button* back = nullptr;
};

UpdateWindowParts BuildUpdateWindow(engine::GameObject& canvas, int back_msg,
                                    std::function<void()> back = {});
