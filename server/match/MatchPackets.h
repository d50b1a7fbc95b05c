#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/korvid/CPacket.h"
#include "protocol/Messages.h"
#include "server/match/Roster.h"
#include "server/match/TurnList.h"

namespace server {

// User number of player 0 or 1 on the wire (a client's number stays 3 until it is given one).
constexpr uint8_t UserNumber(uint8_t player) {
    return static_cast<uint8_t>(player + 1);
}

struct LobbyMember {
    std::string name;
    uint8_t rank_image = 0;
    // What the game keeps as the user's serial number: the member's id for this lobby visit, which the
    // game sends back to invite it; only the receiver's own entry carries its real serial.
    int32_t id = 0;
};

// Entries that always fit one LOBBY_USER_LIST: int32 count, then per user a name of at most 32 bytes
// with its count, a byte and an int32.
constexpr std::size_t kLobbyListCapacity = (1020 - 4) / (2 + 32 + 1 + 4);

// The roster a search or a match message carries, as the referee keeps it.
Roster RosterOf(const std::vector<protocol::HeroSlot>& slots);

// Builders of the messages the match server sends, fields in the order the game reads them.
std::shared_ptr<Korvid::CPacket> VersionReply(bool accepted);
std::shared_ptr<Korvid::CPacket> TurnListPacket(const TurnList& list);
std::shared_ptr<Korvid::CPacket> MoveEcho(uint8_t skill, uint8_t team, uint8_t floor);
std::shared_ptr<Korvid::CPacket> BuyEcho(uint8_t item);
std::shared_ptr<Korvid::CPacket> RoomConnected(uint8_t own_user_number, const std::string& opponent_name,
                                               uint8_t opponent_rank_image, const Roster& opponent_roster);
std::shared_ptr<Korvid::CPacket> LobbyUserList(const std::vector<LobbyMember>& members);
std::shared_ptr<Korvid::CPacket> LobbyChat(const std::string& sender, const std::string& text,
                                           uint8_t rank_image);
std::shared_ptr<Korvid::CPacket> Invitation(int32_t room_code, const std::string& other_name);
std::shared_ptr<Korvid::CPacket> ExitUser();
// A match's history (as history::Encode writes it) in HISTORY_PART messages, after `packets`.
void AppendHistoryParts(std::vector<std::shared_ptr<Korvid::CPacket>>& packets, std::string_view history);
// What a watcher the match has taken gets first: WATCH_RESULT "watching", then the history so far.
std::vector<std::shared_ptr<Korvid::CPacket>> WatcherWelcome(std::string_view history);

// The turn list as the referee keeps it, read back (tests, the load generator): the protocol id must
// already be popped. No value when the message is malformed or names user number 0.
std::optional<TurnList> ReadTurnList(Korvid::CPacket& packet);

}  // namespace server
