#pragma once

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// The quit confirmation (messages 25 to 28): OK ends the program, NO closes it.
struct QuitWindow {
    engine::GameObject* window = nullptr;  // hidden
    engine::Button* ok = nullptr;
    engine::Button* no = nullptr;
};

QuitWindow BuildQuitWindow(engine::GameObject& canvas);
