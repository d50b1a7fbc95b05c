#pragma once

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class BeginMenu;

// The lobby's main menu: title, the player's card (name and "No." ranking) and the
// buttons of the lobby. The buttons are wired by whoever opens what they lead to.
struct MainMenu {
    BeginMenu* menu = nullptr;
    engine::GameObject* root = nullptr;
    engine::Text* title = nullptr;
    engine::Button* play_solo = nullptr;
    engine::Button* play_online = nullptr;
    engine::Button* roster = nullptr;
    engine::Button* rankings = nullptr;
    engine::Button* options = nullptr;
    engine::Button* story = nullptr;
    engine::Button* story_battle = nullptr;
    engine::Button* quit = nullptr;
    engine::Button* replays = nullptr;
    // "Rejoin the running match": hidden until the match server says the held seat waits.
    engine::Button* rejoin = nullptr;
};

// Built under a screen canvas of 1280×720; the menu's name window is set later
// (BeginMenu::NewBieWindow).
MainMenu BuildMainMenu(engine::GameObject& canvas);
