#include "server/match/MatchPackets.h"

#include <algorithm>

#include "protocol/PROTOCOL.h"
#include "server/common/MessageReader.h"
#include "server/common/TextRules.h"

namespace server {
namespace {

using Korvid::CPacket;

std::shared_ptr<CPacket> NewPacket(PROTOCOL protocol) {
    return CPacket::create(ToProtocolId(protocol));
}

}  // namespace

std::shared_ptr<CPacket> VersionReply(bool accepted) {
    auto packet = NewPacket(PROTOCOL::PROGRAM_VER_REQ);
    packet->push(static_cast<uint8_t>(accepted ? 1 : 0));
    return packet;
}

std::shared_ptr<CPacket> TurnListPacket(const TurnList& list) {
    auto packet = NewPacket(PROTOCOL::TURN_HEROLIST_REG);
    packet->push(static_cast<uint8_t>(list.entries.size()));
    for (const TurnEntry& entry : list.entries) {
        packet->push(UserNumber(entry.player));
        packet->push(static_cast<uint8_t>(ToInt(entry.kind)));
        packet->push(entry.floor);
        packet->push(entry.sp);
    }
    packet->push(list.closing);
    return packet;
}

std::shared_ptr<CPacket> MoveEcho(uint8_t skill, uint8_t team, uint8_t floor) {
    auto packet = NewPacket(PROTOCOL::FINGER_MOVE_REQ);
    packet->push(skill);
    packet->push(team);
    packet->push(floor);
    return packet;
}

std::shared_ptr<CPacket> BuyEcho(uint8_t item) {
    auto packet = NewPacket(PROTOCOL::BUY_ITEM_REG);
    packet->push(item);
    return packet;
}

std::shared_ptr<CPacket> RoomConnected(uint8_t own_user_number, const std::string& opponent_name,
                                       uint8_t opponent_rank_image, const Roster& opponent_roster) {
    auto packet = NewPacket(PROTOCOL::ROOM_CONNECTED_REQ);
    packet->push(own_user_number);
    packet->push(opponent_name);
    packet->push(opponent_rank_image);
    packet->push(static_cast<uint8_t>(opponent_roster.size()));
    for (const HeroTypeSaveData& hero : opponent_roster) {
        packet->push(static_cast<uint8_t>(ToInt(hero.herotype)));
        packet->push(hero.slotIndex);
    }
    return packet;
}

std::shared_ptr<CPacket> LobbyUserList(const std::vector<LobbyMember>& members) {
    auto packet = NewPacket(PROTOCOL::LOBBY_USER_LIST);
    const std::size_t count = std::min(members.size(), kLobbyListCapacity);
    packet->push(static_cast<int32_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        packet->push(TruncateUtf8(members[i].name, kMaxNameBytes));
        packet->push(members[i].rank_image);
        packet->push(members[i].id);
    }
    return packet;
}

std::shared_ptr<CPacket> LobbyChat(const std::string& sender, const std::string& text, uint8_t rank_image) {
    auto packet = NewPacket(PROTOCOL::LOBBY_USER_CHAT);
    packet->push(sender);
    packet->push(text);
    packet->push(rank_image);
    return packet;
}

std::shared_ptr<CPacket> Invitation(int32_t room_code, const std::string& other_name) {
    auto packet = NewPacket(PROTOCOL::FIREND_FIND_REG);
    packet->push(room_code);
    packet->push(other_name);
    return packet;
}

std::shared_ptr<CPacket> ExitUser() {
    return NewPacket(PROTOCOL::EXIT_USER_REQ);
}

std::optional<TurnList> ReadTurnList(CPacket& packet) {
    TurnList list;
    uint8_t count = 0;
    if (!packet.pop_fields(count)) return std::nullopt;
    for (uint8_t i = 0; i < count; ++i) {
        uint8_t user = 0;
        uint8_t kind = 0;
        uint8_t floor = 0;
        int16_t sp = 0;
        if (!packet.pop_fields(user, kind, floor, sp) || user == 0) return std::nullopt;
        list.entries.push_back({static_cast<uint8_t>(user - 1), FromInt<HEROTYPE>(kind), floor, sp});
    }
    if (!ReadExactly(packet, list.closing)) return std::nullopt;
    return list;
}

}  // namespace server
