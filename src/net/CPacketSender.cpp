#include "net/CPacketSender.h"

#include "battle/MainBattleManager.h"
#include "net/CNetworkManager.h"
#include "net/korvid/CPacket.h"
#include "profile/PlayDataManager.h"
#include "protocol/CheckListWords.h"
#include "protocol/PROTOCOL.h"
#include "protocol/ProtocolExtensions.h"

namespace {
std::shared_ptr<Korvid::CPacket> Make(PROTOCOL id) {
    return Korvid::CPacket::create(ToProtocolId(id));
}
}  // namespace

bool CPacketSender::isNetManager() {
    return static_cast<bool>(network_manager);
}

void CPacketSender::DisConnect() {
    if (network_manager) network_manager->Disconnect();
}

std::string CPacketSender::CheckList(std::string_view text) {
    return ::CheckList(text);
}

bool CPacketSender::Send(std::shared_ptr<Korvid::CPacket> packet) {
    if (!network_manager) {
        Korvid::CPacket::destroy(std::move(packet));
        return false;
    }
    return network_manager->send(std::move(packet));
}

void CPacketSender::LOBBY_PROGRAM_VER_REQ_SEND() {
    auto p = Make(PROTOCOL::PROGRAM_VER_REQ);
    p->push(ToProtocolId(PROTOCOL::VERSION));
    Send(std::move(p));
}

void CPacketSender::PROGRAM_VER_REQ_SEND() {
    PlayDataManager* data = PlayDataManager::current.get();
    if (!data) return;
    auto p = Make(PROTOCOL::PROGRAM_VER_REQ);
    p->push(ToProtocolId(PROTOCOL::VERSION));
    p->push(data->GetID());
    p->push(static_cast<uint8_t>(data->GetRankImage()));
    p->push(static_cast<int32_t>(data->GetRanking()));
    p->push(static_cast<int32_t>(data->GetTotal()));
    p->push(static_cast<int32_t>(data->GetWinCount()));
    p->push(static_cast<int32_t>(data->GetSN()));
    Send(std::move(p));
}

void CPacketSender::ROOM_WAITING_REG_SEND(int32_t roomcode) {
    PlayDataManager* data = PlayDataManager::current.get();
    if (!data) return;
    const auto roster = data->GetHeroTypeList();
    auto p = Make(PROTOCOL::ROOM_WAITING_REG);
    p->push(roomcode);
    p->push(static_cast<uint8_t>(roster.size()));
    for (const auto& entry : roster) {
        p->push(static_cast<uint8_t>(ToInt(entry.herotype)));
        p->push(entry.slotIndex);
    }
    Send(std::move(p));
}

void CPacketSender::FINGER_MOVE_REQ_SEND(uint8_t skill, uint8_t team, uint8_t floor) {
    auto p = Make(PROTOCOL::FINGER_MOVE_REQ);
    p->push(skill);
    p->push(team);
    p->push(floor);
    Send(std::move(p));
}

void CPacketSender::TURN_SKIP_REG_SEND() {
    Send(Make(PROTOCOL::TURN_SKIP_REG));
}

void CPacketSender::TURN_HEROLIST_REG_SEND(uint8_t team, uint8_t position) {
    auto p = Make(PROTOCOL::TURN_HEROLIST_REG);
    p->push(team);
    p->push(position);
    Send(std::move(p));
}

void CPacketSender::BUY_ITEM_REG_SEND(uint8_t index) {
    auto p = Make(PROTOCOL::BUY_ITEM_REG);
    p->push(index);
    Send(std::move(p));
}

void CPacketSender::EXIT_USER_REQ_SEND() {
    // Only while a match is running: a finished match has nobody to leave.
    if (!MainBattleManager::current || MainBattleManager::current->GetEndCheck()) return;
    Send(Make(PROTOCOL::EXIT_USER_REQ));
}

void CPacketSender::FIRST_SN_REQ_SEND() {
    PlayDataManager* data = PlayDataManager::current.get();
    if (!data) return;
    const int serial = data->GetSN();
    if (serial == 0) {
        Send(Make(PROTOCOL::FIRST_SN_REQ));
        return;
    }
    auto p = Make(PROTOCOL::MY_RANK_REQ);
    p->push(static_cast<int32_t>(serial));
    Send(std::move(p));
}

int CPacketSender::END_GAME_REQ_SEND() {
    PlayDataManager* data = PlayDataManager::current.get();
    if (!data) return 0;
    const int serial = data->GetSN();
    const int points = data->GetEndGamePoint();
    if (serial == 0 || points == 0) return 0;
    if (const int id = data->GetEndGameId(); id != 0) {
        auto named = Korvid::CPacket::create(protocol_ext::kEndGameId);
        named->push(protocol_ext::kEndGameIdVersion);
        named->push(static_cast<int32_t>(id));
        Send(std::move(named));
    }
    auto p = Make(PROTOCOL::END_GAME_REQ);
    p->push(static_cast<int32_t>(serial));
    p->push(data->GetID());
    p->push(static_cast<int32_t>(points));
    // Not cleared here: a report queued for sending can still be lost with the connection or refused
    // by a full disk.
    return Send(std::move(p)) ? points : 0;
}

bool CPacketSender::RANK_LIST_REQ_SEND() {
    PlayDataManager* data = PlayDataManager::current.get();
    if (!network_manager || !data) return false;
    auto p = Make(PROTOCOL::RANK_LIST_REQ);
    p->push(static_cast<int32_t>(data->GetSN()));
    p->push(static_cast<int32_t>(data->GetEndGamePoint()));
    Send(std::move(p));
    return true;
}

void CPacketSender::FIREND_FIND_REG_SEND(int32_t serial) {
    auto p = Make(PROTOCOL::FIREND_FIND_REG);
    p->push(serial);
    Send(std::move(p));
}

void CPacketSender::LOBBY_USER_CHAT_SEND(const std::string& text) {
    auto p = Make(PROTOCOL::LOBBY_USER_CHAT);
    p->push(text);
    Send(std::move(p));
}

void CPacketSender::EMOTICON_REQ_SEND(uint8_t index) {
    auto p = Make(PROTOCOL::EMOTICON_REQ);
    p->push(index);
    Send(std::move(p));
}
