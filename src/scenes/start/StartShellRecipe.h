#pragma once

namespace engine {
class Scene;
class Text;
}  // namespace engine
class StartingOption;

// The start scene's screen: the title over a dark backdrop while the stored screen
// settings are applied, for the 2 s before the lobby loads.
struct StartShell {
    StartingOption* option = nullptr;
    engine::Text* title = nullptr;
};

// The scene's PlayDataManager is made before this (StartingOption reads it at start).
StartShell BuildStartShell(engine::Scene& scene);
