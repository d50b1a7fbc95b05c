#pragma once

#include <memory>
#include <unordered_map>

#include "server/common/ConnectionHub.h"
#include "server/lobby/LobbyService.h"

namespace server {

// The lobby server: the lobby rules of LobbyService behind one listening port.
class LobbyServer : public SessionHandler {
  public:
    LobbyServer(HubSettings settings, std::unique_ptr<Storage> storage, engine::Log& log);
    ~LobbyServer() override;

    bool Start() { return hub_.Start(); }
    uint16_t port() const { return hub_.port(); }
    // Closes every connection and stops; every write made so far is already committed.
    void Shutdown() { hub_.Shutdown(); }

    void OnOpened(Session& session) override;
    void OnMessage(Session& session, int16_t protocol, Korvid::CPacket& packet) override;
    void OnClosed(Session& session) override;

  private:
    engine::Log& log_;
    std::unique_ptr<Storage> storage_;
    LobbyService service_;
    std::unordered_map<uint64_t, LobbyConnectionState> connections_;
    // Last member: its thread calls into everything above, so it stops first.
    ConnectionHub hub_;
};

}  // namespace server
