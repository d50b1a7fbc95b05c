#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// Presses and releases the pointer over the middle of a UI element, as a person's tap
// does (the events take effect on the next frame). False when the element is not shown
// or has no rectangle.
bool ClickElement(engine::Engine& engine, engine::GameObject& element);
// True when the object and all its parents are shown.
bool Shown(const engine::GameObject* object);
