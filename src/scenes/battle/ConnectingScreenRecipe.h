#pragma once

#include "engine/core/prefab.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Scene;
}  // namespace engine
class BattleFindLobby;
class InGameLoadingImage;
class MultiChattingUI;
class MultiLobbyUserUI;
class ServerWaitNotice;

// The battle scene's connecting screen over everything of the battle: the status line
// at the top (message 31, then 67 and 68), the connecting window that says which server
// it waits for, with the back control that appears after 3 s and a retry once the
// server does not answer, and the matchmaking window shown once the server
// accepted the client: chat lines, input field and send control (157) on the left, the
// user list and the search (158, then the search timer) on the right.
struct ConnectingScreen {
    engine::GameObject* root = nullptr;
    InGameLoadingImage* loading = nullptr;
    engine::GameObject* connecting = nullptr;  // WindowObj
    engine::Button* reconnect = nullptr;
    engine::Button* retry = nullptr;  // shown once the server does not answer
    ServerWaitNotice* notice = nullptr;
    BattleFindLobby* lobby = nullptr;  // on the matchmaking window (hidden until connected)
    MultiChattingUI* chat = nullptr;
    MultiLobbyUserUI* users = nullptr;
    engine::InputField* chat_field = nullptr;
    engine::Button* send = nullptr;
    engine::Button* find = nullptr;
    engine::GameObject* searching = nullptr;  // FindObj
};

// Canvas order of the connecting screen: above the battle HUD.
inline constexpr int kConnectingCanvasOrder = 60;

// One chat line and one user entry of the matchmaking window.
engine::PrefabRef MakeChatLine();
engine::PrefabRef MakeLobbyUserEntry();
// One player of a running match in that list, to watch.
engine::PrefabRef MakeLobbyWatchEntry();

ConnectingScreen BuildConnectingScreen(engine::Scene& scene);
