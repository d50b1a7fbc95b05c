#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// Shows an invitation to a friend match and, when the player accepts, starts the
// search with the invitation's room code.
class FindFriendWindow : public engine::Component {
  public:
    static inline engine::Ref<FindFriendWindow> current;

    engine::Ref<engine::Text> SystemMsg;
    engine::Ref<engine::GameObject> FindWindow;
    int32_t roomcode = 0;
    bool FirstCheck = false;

    void Awake() override;
    void ActiveWindowMsg(const std::string& name, int32_t code);
    void OnFindGame();
};
