#pragma once

#include <string>
#include <string_view>

namespace engine {
class Scene;
}

inline constexpr std::string_view kLobbySceneName = "1.Lobby";

struct LobbySceneOptions {
    bool autoplay = false;    // a headless run that plays through the screens
    std::string open_window;  // a window to open once the lobby is under way (--open)
    std::string name;         // with open_window: the name a new player gives
};

// Builds the lobby: data managers, music and effects, the lobby server connection and
// every screen of the menu (name, roster, rankings, options, quit, story).
void BuildLobbyScene(engine::Scene& scene, const LobbySceneOptions& options);
