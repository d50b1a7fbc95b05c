#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "base/log.h"
#include "net/korvid/CListener.h"
#include "net/korvid/CNetworkService.h"
#include "support/Wait.h"

namespace Korvid {
class CUserToken;
}

namespace net_test {

using Bytes = std::vector<std::uint8_t>;

// A stand-in for the lobby or match server on 127.0.0.1 (a free port): keeps every message the game
// sends, each as its wire bytes (size field, protocol id, payload), and sends messages back on the
// latest connection.
class GameServerStub {
  public:
    GameServerStub();
    ~GameServerStub();
    GameServerStub(const GameServerStub&) = delete;
    GameServerStub& operator=(const GameServerStub&) = delete;

    std::uint16_t port() const { return listener_.port(); }

    // Every message received so far, in arrival order, over all connections.
    std::vector<Bytes> Received() const;
    // The protocol ids of Received(), in the same order.
    std::vector<std::int16_t> ReceivedIds() const;
    std::size_t ReceivedCount() const;
    // Messages received with that protocol id.
    std::size_t CountOf(std::int16_t protocol_id) const;
    int Connections() const;
    int Disconnects() const;

    // Waits (bounded) until `count` messages have arrived in all.
    bool WaitForMessages(std::size_t count, std::chrono::milliseconds timeout = korvid_test::kTimeout) const;

    // Sends one message with `payload` on the latest connection; false when there is none.
    bool Send(std::int16_t protocol_id, const Bytes& payload = {});
    // Closes the latest connection from the server's side.
    void CloseClient();

  private:
    class Peer;

    base::Log log_;
    Korvid::CNetworkService service_;
    Korvid::CListener listener_;
    mutable std::mutex mutex_;
    std::vector<Bytes> received_;
    std::vector<std::shared_ptr<Peer>> peers_;
    int disconnects_ = 0;
};

// Little-endian field writers for building payloads by hand.
void Put(Bytes& out, std::uint8_t value);
void Put(Bytes& out, std::int16_t value);
void Put(Bytes& out, std::int32_t value);
// An int16 byte count, then the bytes.
void Put(Bytes& out, std::string_view text);

template <typename... Fields>
Bytes Payload(const Fields&... fields) {
    Bytes out;
    (Put(out, fields), ...);
    return out;
}

// The protocol id of a message in wire form.
std::int16_t IdOf(const Bytes& message);
// The bytes after the protocol id.
Bytes PayloadOf(const Bytes& message);

}  // namespace net_test
