#pragma once

namespace engine {
class Button;
class GameObject;
class InputField;
}  // namespace engine
class BeginMenu;

// The name window of a new player: message 7 and a text field; the end of the edit
// (Return, or the OK button) stores the name through the menu.
struct NameWindow {
    engine::GameObject* window = nullptr;
    engine::InputField* field = nullptr;
    engine::Button* ok = nullptr;
};

// Names are at most this many characters.
inline constexpr int kNameLimit = 12;

// Built under a screen canvas and set as the menu's NewBieWindow; hidden until the
// menu shows it.
NameWindow BuildNameWindow(engine::GameObject& canvas, BeginMenu& menu);
