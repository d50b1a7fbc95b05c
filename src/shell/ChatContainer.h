#pragma once

namespace engine {
class GameObject;
}

// Helpers for the containers of chat lines, user entries and ranking entries, whose
// children are created from a template and removed again.
namespace chat_container {

// Children that are not already being destroyed.
int LiveChildCount(const engine::GameObject& container);
// Hides and destroys the first live child; false when there is none. Hidden at once so
// the layout and a count in the same frame no longer see it.
bool RemoveOldest(engine::GameObject& container);
void RemoveAll(engine::GameObject& container);

}  // namespace chat_container
