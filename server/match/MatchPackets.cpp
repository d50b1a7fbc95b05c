/*
 * Translates between the referee's types and the wire messages of the match server. Most functions
 * fill one protocol struct and hand it to protocol::Build; RosterOf and ReadTurnList go the other
 * way. Player indices count from 0 inside the server and from 1 on the wire, and that shift is
 * made here in both directions. Content of varying length is fitted to the message size: the lobby
 * list is cut short, a history is split over several packets.
 */
#include "server/match/MatchPackets.h"

#include <algorithm>

#include "protocol/Messages.h"
#include "server/common/TextRules.h"

namespace server {
namespace {

using Korvid::CPacket;

// The reverse of RosterOf; both keep the order of the heroes.
std::vector<protocol::HeroSlot> Slots(const Roster& roster) {
    std::vector<protocol::HeroSlot> slots;
    slots.reserve(roster.size());
    for (const HeroTypeSaveData& hero : roster)
        slots.push_back({static_cast<uint8_t>(ToInt(hero.herotype)), hero.slotIndex});
    return slots;
}

}  // namespace

Roster RosterOf(const std::vector<protocol::HeroSlot>& slots) {
    Roster roster;
    roster.reserve(slots.size());
    for (const protocol::HeroSlot& slot : slots)
        roster.emplace_back(FromInt<HEROTYPE>(slot.herotype), slot.slot);
    return roster;
}

std::shared_ptr<CPacket> VersionReply(bool accepted) {
    return protocol::Build(protocol::VersionResult{static_cast<uint8_t>(accepted ? 1 : 0)});
}

// Converts entries just as MatchHistoryLog::ListStep does, so a change to one has to be made in
// the other for the stored history to match what was sent.
std::shared_ptr<CPacket> TurnListPacket(const TurnList& list) {
    protocol::TurnHeroList message;
    message.heroes.reserve(list.entries.size());
    for (const TurnEntry& entry : list.entries)
        message.heroes.push_back(
            {UserNumber(entry.player), static_cast<uint8_t>(ToInt(entry.kind)), entry.floor, entry.sp});
    message.flag = list.closing;
    return protocol::Build(message);
}

std::shared_ptr<CPacket> MoveEcho(uint8_t skill, uint8_t team, uint8_t floor) {
    return protocol::Build(protocol::FingerMove{skill, team, floor});
}

std::shared_ptr<CPacket> BuyEcho(uint8_t item) {
    return protocol::Build(protocol::BuyItem{item});
}

std::shared_ptr<CPacket> RoomConnected(uint8_t own_user_number, const std::string& opponent_name,
                                       uint8_t opponent_rank_image, const Roster& opponent_roster) {
    return protocol::Build(
        protocol::RoomConnected{own_user_number, opponent_name, opponent_rank_image, Slots(opponent_roster)});
}

std::shared_ptr<CPacket> LobbyUserList(const std::vector<LobbyMember>& members) {
    protocol::LobbyUserList message;
    // The capacity is 1016 / 39, rounded down to 26: of 40 members the first 26 are listed and the
    // others left out. That sum allows 32 bytes for a name, which is why names are cut below.
    const std::size_t count = std::min(members.size(), kLobbyListCapacity);
    message.users.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        message.users.push_back(
            {TruncateUtf8(members[i].name, kMaxNameBytes), members[i].rank_image, members[i].id});
    return protocol::Build(message);
}

std::shared_ptr<CPacket> LobbyChat(const std::string& sender, const std::string& text, uint8_t rank_image) {
    return protocol::Build(protocol::ChatLine{sender, text, rank_image});
}

std::shared_ptr<CPacket> Invitation(int32_t room_code, const std::string& other_name) {
    return protocol::Build(protocol::FriendInvitation{room_code, other_name});
}

std::shared_ptr<CPacket> ExitUser() {
    return protocol::Build(protocol::ExitUser{});
}

// If a part held 100 bytes, a history of 250 would become parts of 100, 100 and 50, with only the
// third flagged as last. One of exactly 200 gives two parts and no empty third. An empty history
// adds no part, and so no last flag either.
void AppendHistoryParts(std::vector<std::shared_ptr<CPacket>>& packets, std::string_view history) {
    constexpr std::size_t kPart = protocol::HistoryPart::kMaxBytes;
    for (std::size_t at = 0; at < history.size(); at += kPart) {
        const bool last = at + kPart >= history.size();
        protocol::HistoryPart part{protocol_ext::kHistoryPartVersion, static_cast<uint8_t>(last ? 1 : 0), {}};
        const std::size_t end = std::min(history.size(), at + kPart);
        part.bytes.reserve(end - at);
        for (std::size_t i = at; i < end; ++i)
            part.bytes.push_back({static_cast<uint8_t>(history[i])});
        packets.push_back(protocol::Build(part));
    }
}

std::vector<std::shared_ptr<CPacket>> WatcherWelcome(std::string_view history) {
    std::vector<std::shared_ptr<CPacket>> packets;
    packets.push_back(protocol::Build(protocol::WatchResult{
        protocol_ext::kWatchResultVersion, static_cast<uint8_t>(protocol_ext::WatchOutcome::Watching)}));
    AppendHistoryParts(packets, history);
    return packets;
}

std::optional<TurnList> ReadTurnList(CPacket& packet) {
    const auto message = protocol::Read<protocol::TurnHeroList>(packet);
    if (!message) return std::nullopt;
    TurnList list;
    for (const protocol::TurnHero& hero : message->heroes) {
        // Checked before the subtraction below, which would turn 0 into player 255.
        if (hero.usernum == 0) return std::nullopt;
        list.entries.push_back({static_cast<uint8_t>(hero.usernum - 1), FromInt<HEROTYPE>(hero.herotype),
                                hero.heropos, hero.sp});
    }
    list.closing = message->flag;
    return list;
}

}  // namespace server
