/*
 * Turns the game's requests into protocol messages: a sender fills a message struct,
 * protocol::Build makes a packet of it, and Send passes that to the current network manager.
 * Senders that need the player's profile read it from PlayDataManager and send nothing while there
 * is none. On a new connection the version check goes first; CRankTitle sends the pending result
 * and the serial request only after the lobby server has accepted it.
 */
#include "net/CPacketSender.h"

#include "battle/MainBattleManager.h"
#include "net/CNetworkManager.h"
#include "net/korvid/CPacket.h"
#include "profile/PlayDataManager.h"
#include "protocol/CheckListWords.h"
#include "protocol/Messages.h"

// True only means that a manager is referenced; whether it has a connection is for
// CNetworkManager::is_connected to say.
bool CPacketSender::isNetManager() {
    return static_cast<bool>(network_manager);
}

void CPacketSender::DisConnect() {
    if (network_manager) network_manager->Disconnect();
}

std::string CPacketSender::CheckList(std::string_view text) {
    // The leading :: selects the global function; without it the name would find this member and
    // recurse without end.
    return ::CheckList(text);
}

// Ownership of the packet moves on along both paths, so a caller must not use it afterwards. With
// no manager the packet goes to CPacket::destroy and the result is false.
bool CPacketSender::Send(std::shared_ptr<Korvid::CPacket> packet) {
    if (!network_manager) {
        Korvid::CPacket::destroy(std::move(packet));
        return false;
    }
    return network_manager->send(std::move(packet));
}

void CPacketSender::LOBBY_PROGRAM_VER_REQ_SEND() {
    Send(protocol::Build(protocol::LobbyVersionCheck{}));
}

void CPacketSender::PROGRAM_VER_REQ_SEND() {
    PlayDataManager* data = PlayDataManager::current.get();
    if (!data) return;
    protocol::MatchVersionCheck check;
    check.name = data->GetID();
    check.rank_image = static_cast<uint8_t>(data->GetRankImage());
    check.ranking = static_cast<int32_t>(data->GetRanking());
    check.played = static_cast<int32_t>(data->GetTotal());
    check.won = static_cast<int32_t>(data->GetWinCount());
    check.serial = static_cast<int32_t>(data->GetSN());
    Send(protocol::Build(check));
}

void CPacketSender::ROOM_WAITING_REG_SEND(int32_t roomcode) {
    PlayDataManager* data = PlayDataManager::current.get();
    if (!data) return;
    protocol::RoomWaiting waiting{roomcode, {}};
    // The roster keeps the order of the profile's list, with the hero type narrowed to one byte;
    // OnRoomConnected does the reverse for the opponent's roster.
    for (const auto& entry : data->GetHeroTypeList())
        waiting.roster.push_back({static_cast<uint8_t>(ToInt(entry.herotype)), entry.slotIndex});
    Send(protocol::Build(waiting));
}

void CPacketSender::FINGER_MOVE_REQ_SEND(uint8_t skill, uint8_t team, uint8_t floor) {
    Send(protocol::Build(protocol::FingerMove{skill, team, floor}));
}

void CPacketSender::TURN_SKIP_REG_SEND() {
    Send(protocol::Build(protocol::TurnSkip{}));
}

void CPacketSender::TURN_HEROLIST_REG_SEND(uint8_t team, uint8_t position) {
    Send(protocol::Build(protocol::DeathReport{team, position}));
}

void CPacketSender::BUY_ITEM_REG_SEND(uint8_t index) {
    Send(protocol::Build(protocol::BuyItem{index}));
}

// Without a battle manager this does nothing, so CRankTitle can call it from the lobby scene too.
void CPacketSender::EXIT_USER_REQ_SEND() {
    // Only while a match is running: a finished match has nobody to leave.
    if (!MainBattleManager::current || MainBattleManager::current->GetEndCheck()) return;
    Send(protocol::Build(protocol::ExitUser{}));
}

void CPacketSender::FIRST_SN_REQ_SEND() {
    PlayDataManager* data = PlayDataManager::current.get();
    if (!data) return;
    const int serial = data->GetSN();
    // Serial 0 stands for a player not registered yet: 0 asks for a serial, while 57 would ask for
    // the rank record of player 57.
    if (serial == 0) {
        Send(protocol::Build(protocol::SerialRequest{}));
        return;
    }
    Send(protocol::Build(protocol::MyRankRequest{static_cast<int32_t>(serial)}));
}

// The result becomes CRankTitle's m_ReportInFlight. With 12 points pending, an accepted packet
// returns 12; a refused one returns 0 and the profile still holds the 12 for a later try.
int CPacketSender::END_GAME_REQ_SEND() {
    PlayDataManager* data = PlayDataManager::current.get();
    if (!data) return 0;
    const int serial = data->GetSN();
    const int points = data->GetEndGamePoint();
    if (serial == 0 || points == 0) return 0;
    // A seat still held belongs to a match that may still be running: its result is not known yet (the
    // points stored at its start say defeat), and the match server's referee counts it when it ends.
    if (data->GetHeldSeat()) return 0;

    // Goes out ahead of the report it belongs to; 0 means there is no id, and the report then
    // travels alone.
    if (const int id = data->GetEndGameId(); id != 0)
        Send(protocol::Build(protocol::EndGameId{protocol_ext::kEndGameIdVersion, static_cast<int32_t>(id)}));
    const protocol::EndGameReport report{static_cast<int32_t>(serial), data->GetID(),
                                         static_cast<int32_t>(points)};
    // Not cleared here: a report queued for sending can still be lost with the connection or refused
    // by a full disk.
    return Send(protocol::Build(report)) ? points : 0;
}

// True says that a manager and a profile were there to ask with, not that the manager accepted the
// packet.
bool CPacketSender::RANK_LIST_REQ_SEND() {
    PlayDataManager* data = PlayDataManager::current.get();
    if (!network_manager || !data) return false;
    Send(protocol::Build(protocol::RankListRequest{static_cast<int32_t>(data->GetSN()),
                                                   static_cast<int32_t>(data->GetEndGamePoint())}));
    return true;
}

void CPacketSender::FIREND_FIND_REG_SEND(int32_t serial) {
    Send(protocol::Build(protocol::FriendInvite{serial}));
}

void CPacketSender::WATCH_REQ_SEND(int32_t watch_id) {
    Send(protocol::Build(protocol::WatchRequest{protocol_ext::kWatchRequestVersion, watch_id}));
}

void CPacketSender::LOBBY_USER_CHAT_SEND(const std::string& text) {
    Send(protocol::Build(protocol::ChatSay{text}));
}

void CPacketSender::EMOTICON_REQ_SEND(uint8_t index) {
    Send(protocol::Build(protocol::Emoticon{index}));
}

void CPacketSender::REJOIN_REQ_SEND(const std::string& token) {
    Send(protocol::Build(protocol::RejoinRequest{protocol_ext::kRejoinRequestVersion, token}));
}
