#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/log.h"
#include "net/korvid/CPacket.h"
#include "server/common/RateLimits.h"
#include "server/common/ResultRules.h"
#include "server/storage/Storage.h"

namespace server {

// What one lobby connection has done so far.
struct LobbyConnectionState {
    // The remote address, for the budgets one address shares across its connections.
    asio::ip::address address;
    bool version_checked = false;
    bool version_ok = false;
    bool serial_issued = false;
    // The id the game gave the result its next END_GAME_REQ reports (0: none).
    int32_t report_id = 0;
};

// The answer to one message: the packets to send back, or why the message was refused (nothing is
// sent then). `storage_failed` tells a refusal that the storage caused, which a retry may cure.
struct LobbyReply {
    std::vector<std::shared_ptr<Korvid::CPacket>> packets;
    std::string refused;
    bool storage_failed = false;
};

// What one address may do, and how fast one player's own results can come.
struct LobbyRules {
    // The shortest real times from one result to the next (server/README.md says how they follow from
    // the game's own timing); divided by the server's pace like every wait.
    ResultPacing pacing{kMinWinMs, kMinLossMs};
    // New players one address may register: `registrations` at once, one more every 6 minutes.
    double registrations = 10;
    double registrations_per_second = 1.0 / 360;
    // Reports for serial numbers that do not exist, per address, likewise.
    double unknown_reports = 10;
    double unknown_reports_per_second = 1.0 / 360;

    static constexpr int64_t kMinWinMs = 60'000;
    static constexpr int64_t kMinLossMs = 5'000;
};

// The lobby server's rules, free of sockets: version check, serial numbers, rank records, end-game
// reports and ranking lists, all read from and written to the storage.
class LobbyService {
  public:
    // Draws before giving up on finding an unused serial number.
    static constexpr int kSerialAttempts = 16;

    using SerialSource = std::function<int32_t()>;
    using WallClock = std::function<int64_t()>;

    // `serials` draws candidate serial numbers (the secure generator unless a test gives its own);
    // `wall_clock` gives the time in Unix milliseconds (the system clock unless a test gives its own).
    LobbyService(Storage& storage, base::Log& log, SerialSource serials = {}, LobbyRules rules = {},
                 WallClock wall_clock = {});

    LobbyReply Handle(LobbyConnectionState& state, int16_t protocol, Korvid::CPacket& message);

    // Whether a message may be skipped when its connection has closed before its turn came: a question
    // nobody waits for any more, as opposed to a write the client counts on or a step of its state.
    static bool MattersOnlyToItsSender(int16_t protocol);
    // Whether handling a message may write to the storage (everything else only reads).
    static bool Writes(int16_t protocol);
    // What a message whose writes the storage could not commit is answered: a report "not stored yet",
    // a registration serial 0, anything else a plain refusal.
    static LobbyReply StorageFailedAnswer(int16_t protocol, Korvid::CPacket& message);

  private:
    LobbyReply Version(LobbyConnectionState& state, Korvid::CPacket& message);
    LobbyReply FirstSerial(LobbyConnectionState& state, Korvid::CPacket& message);
    LobbyReply MyRank(Korvid::CPacket& message);
    LobbyReply EndGame(LobbyConnectionState& state, Korvid::CPacket& message);
    LobbyReply EndGameId(LobbyConnectionState& state, Korvid::CPacket& message);
    LobbyReply RankList(Korvid::CPacket& message);
    LobbyReply StorageFailed(const std::string& what);

    Storage& storage_;
    base::Log& log_;
    SerialSource serials_;
    LobbyRules rules_;
    WallClock wall_clock_;
    AddressBudget registrations_;
    AddressBudget unknown_reports_;
};

}  // namespace server
