#pragma once

#include <optional>

#include "content/texts/ShellCaptions.h"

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

// `question`, when given, replaces message 26 by our own caption (a match would be lost).
QuitWindow BuildQuitWindow(engine::GameObject& canvas, std::optional<ShellCaption> question = {});
