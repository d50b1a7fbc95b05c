#pragma once

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class FindFriendWindow;

// The invitation to a friend match: "<name>" followed by message 69, accept (27) and
// decline (28).
struct FriendInvite {
    FindFriendWindow* invite = nullptr;    // on an object that stays active
    engine::GameObject* window = nullptr;  // FindWindow, hidden until an invitation arrives
    engine::Button* accept = nullptr;
    engine::Button* decline = nullptr;
};

// Built under the connecting screen, so it goes with it when the match starts.
FriendInvite BuildFriendInvite(engine::GameObject& parent);
