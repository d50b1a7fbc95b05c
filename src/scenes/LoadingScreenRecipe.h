#pragma once

namespace engine {
class Button;
class Scene;
}  // namespace engine
class LoadingImage;
class SceneLoader;

// The scene loader with its loading screen, on a canvas of its own above every other
// screen of the scene; the lobby and the battle scene both hold one.
struct LoadingScreen {
    SceneLoader* loader = nullptr;
    LoadingImage* screen = nullptr;     // hidden until a scene change starts
    engine::Button* restart = nullptr;  // hidden until the connection is given up on
};

// Canvas order of the loading screen.
inline constexpr int kLoadingCanvasOrder = 100;

LoadingScreen BuildLoadingScreen(engine::Scene& scene);
