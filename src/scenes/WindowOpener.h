#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"

// Where a window that `--open NAME` shows lives, and so how the run reaches it.
enum class OpenedIn {
    Lobby,         // through the start screen into the lobby
    SoloBattle,    // a solo battle
    OnlineBattle,  // the battle scene's matchmaking lobby, once the match server accepted the client
};

struct OpenableWindow {
    std::string_view name;
    OpenedIn scene;
};

// The window named `name`, or nothing.
const OpenableWindow* FindOpenableWindow(std::string_view name);
// Every name, comma separated, for the help text and for errors.
std::string OpenableWindowNames();

// Opens one window once its scene is under way: `open` is asked every frame until it
// reports the window open (it may wait for what the window needs, such as the
// player's turn for the shop), then the component stays quiet.
class WindowOpener : public engine::Component {
  public:
    std::function<bool()> open;
    std::string name;  // for the log line that says the window is open

    void Update() override;

  private:
    bool done_ = false;
};
