#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/log.h"
#include "net/korvid/CPacket.h"
#include "protocol/Messages.h"
#include "protocol/PROTOCOL.h"

namespace Korvid {
class ClientService;
}

namespace testing_support {

using namespace std::chrono_literals;

// One received message: its protocol id and the whole packet.
struct Message {
    int16_t protocol = 0;
    std::vector<uint8_t> bytes;

    bool Is(PROTOCOL id) const { return protocol == ToProtocolId(id); }
    // A reader positioned after the protocol id.
    Korvid::CPacket Reader() const;
    // The message read through its description; none when it is another message or damaged.
    template <typename Described>
    std::optional<Described> As() const {
        return protocol::Decode<Described>(bytes);
    }
};

// A client of the lobby or match server written on the game's own network layer (the client service
// the game uses), driven by the test thread the way the game's main thread drives it.
class ScriptedClient {
  public:
    ScriptedClient();
    ~ScriptedClient();
    ScriptedClient(const ScriptedClient&) = delete;
    ScriptedClient& operator=(const ScriptedClient&) = delete;

    // Connects to 127.0.0.1:port and waits for the connection.
    bool Connect(uint16_t port, std::chrono::milliseconds timeout = 5s);

    // Builds and sends one message, fields pushed in order by their types.
    template <typename... Fields>
    bool Send(PROTOCOL protocol, Fields... fields) {
        auto packet = Korvid::CPacket::create(ToProtocolId(protocol));
        (packet->push(fields), ...);
        return SendPacket(std::move(packet));
    }
    bool SendPacket(std::shared_ptr<Korvid::CPacket> packet);
    // Sends a message through its description.
    template <typename Described>
    requires requires { Described::Fields(); }
    bool Send(const Described& message) { return SendPacket(protocol::Build(message)); }

    // The next message of that id not taken yet (others stay queued), within the timeout.
    std::optional<Message> Next(PROTOCOL protocol, std::chrono::milliseconds timeout = 5s);
    // The next message of any id, in arrival order.
    std::optional<Message> NextAny(std::chrono::milliseconds timeout = 5s);
    // Takes what has arrived so far.
    void Pump();
    // True once the server has closed the connection (within the timeout).
    bool WaitClosed(std::chrono::milliseconds timeout = 5s);
    bool closed() const { return closed_; }
    std::deque<Message>& inbox() { return inbox_; }

    // The lobby handshakes of the game, each answered by the server.
    // Lobby: version check, then a new serial number; returns it (0 on failure).
    int32_t RegisterAtLobby(uint16_t lobby_port);
    // Match: version check with the profile; true when accepted.
    bool EnterMatchServer(uint16_t match_port, const std::string& name, int32_t serial,
                          uint8_t rank_image = 0);

  private:
    base::Log log_;
    std::unique_ptr<Korvid::ClientService> service_;
    std::deque<Message> inbox_;
    bool connected_ = false;
    bool closed_ = false;
};

}  // namespace testing_support
