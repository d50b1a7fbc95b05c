#pragma once

namespace engine {
class GameObject;
}
class ReplayList;

// The lobby's window of saved matches: its title, up to ten rows (the newest replays) and a line for
// "no replays yet" or a file that cannot be read; a row plays its replay in the battle scene.
struct ReplaysWindow {
    engine::GameObject* window = nullptr;  // hidden
    ReplayList* list = nullptr;
};

ReplaysWindow BuildReplaysWindow(engine::GameObject& canvas);
