#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "base/log.h"
#include "support/ScriptedClient.h"

namespace Korvid {
class CNetworkService;
class CListener;
class CUserToken;
}  // namespace Korvid

namespace testing_support {

// A stand-in for the lobby or the match server on loopback, built on the game's own network layer:
// it answers every version check (PROGRAM_VER_REQ) with the result it was given, answers nothing
// else, and keeps every message it receives, in arrival order.
class FakeGameServer {
  public:
    // Listens on 127.0.0.1:port (0: any free port).
    explicit FakeGameServer(uint8_t version_result, uint16_t port = 0);
    ~FakeGameServer();
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    bool listening() const { return port_ != 0; }
    uint16_t port() const { return port_; }
    int connections() const;
    std::vector<Message> Received() const;
    // True once `count` messages of that id have arrived within the timeout.
    bool WaitFor(PROTOCOL protocol, std::chrono::milliseconds timeout, int count = 1) const;

  private:
    class Peer;
    void OnMessage(const std::shared_ptr<Korvid::CUserToken>& token, Message message);

    uint8_t version_result_;
    base::Log log_;
    std::unique_ptr<Korvid::CNetworkService> service_;
    std::unique_ptr<Korvid::CListener> listener_;
    uint16_t port_ = 0;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<std::shared_ptr<Peer>> peers_;
    std::vector<Message> received_;
};

}  // namespace testing_support
