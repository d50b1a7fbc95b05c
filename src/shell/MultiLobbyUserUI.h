#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "protocol/Messages.h"

namespace engine {
class GameObject;
}

// The list of players waiting in the matchmaking lobby, then those of running matches one may watch.
class MultiLobbyUserUI : public engine::Component {
  public:
    engine::Ref<engine::GameObject> ChatParTrans;
    engine::PrefabRef ChattingUserLinePrefab;  // one user entry (a ChattingUserLine)
    engine::PrefabRef WatchLinePrefab;         // one player of a running match (a ChattingUserLine)

    void AddUser(const std::string& name, uint8_t rankimage, int32_t serial);
    // Puts these players of running matches in place of those listed before, after the waiting ones.
    void SetPlaying(const std::vector<protocol::LobbyUser>& players);
    // Removes the waiting players' entries (a new user list follows).
    void ClearWaiting();
    void AllClearChatting();
    int EntryCount() const;
};
