#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// Opens when a server refuses this game's version: says in the player's language which
// version the server speaks beside this game's own and, when a store address is set,
// where to get the new one, with a control that opens it.
class UpdateWindow : public engine::Component {
  public:
    engine::Ref<engine::Text> Message;
    engine::Ref<engine::GameObject> StoreBtn;  // shown only when a store address is set

    // Shows the window (this object); again with the version once the server names it.
    void Open(std::optional<int16_t> server_version);
    void OpenStore();
};
