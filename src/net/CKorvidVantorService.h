#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "net/korvid/ClientService.h"

namespace KorvidVantor {

// The network connection of one scene object: resolves the server's name, opens the
// connection, and hands received messages and status events to the game on the main
// thread: each frame every message that has arrived, then every status event.
class CKorvidVantorService : public engine::Component {
  public:
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    void connects(const std::string& host, uint16_t port);
    bool is_connected() const;
    bool send(std::shared_ptr<Korvid::CPacket> packet);
    void QuitDisconnect();
    // The connection's service, made on first use.
    Korvid::ClientService& client();

  private:
    std::unique_ptr<Korvid::ClientService> client_;
};

}  // namespace KorvidVantor
