#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/prefab.h"

namespace engine {
class GameObject;
}

// The list of players waiting in the matchmaking lobby.
class MultiLobbyUserUI : public engine::Component {
  public:
    engine::Ref<engine::GameObject> ChatParTrans;
    engine::PrefabRef ChattingUserLinePrefab;  // one user entry (a ChattingUserLine)

    void AddUser(const std::string& name, uint8_t rankimage, int32_t serial);
    void AllClearChatting();
    int EntryCount() const;
};
