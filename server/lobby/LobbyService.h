#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "net/korvid/CPacket.h"
#include "server/storage/Storage.h"

namespace server {

// What one lobby connection has done so far.
struct LobbyConnectionState {
    bool version_checked = false;
    bool version_ok = false;
    bool serial_issued = false;
};

// The answer to one message: the packets to send back, or why the message was refused (nothing is
// sent then). `storage_failed` tells a refusal that the storage caused, which a retry may cure.
struct LobbyReply {
    std::vector<std::shared_ptr<Korvid::CPacket>> packets;
    std::string refused;
    bool storage_failed = false;
};

// The lobby server's rules, free of sockets: version check, serial numbers, rank records, end-game
// reports and ranking lists, all read from and written to the storage.
class LobbyService {
  public:
    static constexpr int16_t kVersion = 4096;
    static constexpr int32_t kWinPoints = 25;
    static constexpr int32_t kLossPoints = -10;
    // Draws before giving up on finding an unused serial number.
    static constexpr int kSerialAttempts = 16;

    using SerialSource = std::function<int32_t()>;

    // `serials` draws candidate serial numbers (the secure generator unless a test gives its own).
    LobbyService(Storage& storage, engine::Log& log, SerialSource serials = {});

    LobbyReply Handle(LobbyConnectionState& state, int16_t protocol, Korvid::CPacket& message);

    // Whether a message may be skipped when its connection has closed before its turn came: a question
    // nobody waits for any more, as opposed to a write the client counts on or a step of its state.
    static bool MattersOnlyToItsSender(int16_t protocol);
    // Whether handling a message may write to the storage (everything else only reads).
    static bool Writes(int16_t protocol);

  private:
    LobbyReply Version(LobbyConnectionState& state, Korvid::CPacket& message);
    LobbyReply FirstSerial(LobbyConnectionState& state, Korvid::CPacket& message);
    LobbyReply MyRank(Korvid::CPacket& message);
    LobbyReply EndGame(Korvid::CPacket& message);
    LobbyReply RankList(Korvid::CPacket& message);
    LobbyReply StorageFailed(const std::string& what);

    Storage& storage_;
    engine::Log& log_;
    SerialSource serials_;
};

}  // namespace server
