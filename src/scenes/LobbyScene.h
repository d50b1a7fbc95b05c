#pragma once

#include <string_view>

namespace engine {
class Scene;
}

inline constexpr std::string_view kLobbySceneName = "1.Lobby";

struct LobbySceneOptions {
    bool autoplay = false;  // a headless run that plays through the screens
};

// Builds the lobby: data managers, music and effects, the lobby server connection and
// every screen of the menu (name, roster, rankings, options, quit, story).
void BuildLobbyScene(engine::Scene& scene, const LobbySceneOptions& options);
