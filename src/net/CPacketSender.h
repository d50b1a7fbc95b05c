#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.h"

namespace Korvid {
class CPacket;
}
class CNetworkManager;

// Builds and sends every message of the game protocol, one operation per message,
// through the most recently created network manager. A sender called while none
// exists sends nothing.
class CPacketSender {
  public:
    static inline engine::Ref<CNetworkManager> network_manager;

    static bool isNetManager();
    static void DisConnect();
    // The banned-word filter for entered names.
    static std::string CheckList(std::string_view text);

    static void LOBBY_PROGRAM_VER_REQ_SEND();
    static void PROGRAM_VER_REQ_SEND();
    static void ROOM_WAITING_REG_SEND(int32_t roomcode);
    static void FINGER_MOVE_REQ_SEND(uint8_t skill, uint8_t team, uint8_t floor);
    static void TURN_SKIP_REG_SEND();
    static void TURN_HEROLIST_REG_SEND(uint8_t team, uint8_t position);
    static void BUY_ITEM_REG_SEND(uint8_t index);
    static void EXIT_USER_REQ_SEND();
    static void FIRST_SN_REQ_SEND();
    // Returns the points sent (0 when nothing went out). They stay pending until the lobby server's
    // answer shows it has them (CRankTitle).
    static int END_GAME_REQ_SEND();
    static bool RANK_LIST_REQ_SEND();
    static void FIREND_FIND_REG_SEND(int32_t serial);
    static void LOBBY_USER_CHAT_SEND(const std::string& text);
    static void EMOTICON_REQ_SEND(uint8_t index);
    // Asks for the seat of a running match back (docs/protocol-extensions.md).
    static void REJOIN_REQ_SEND(const std::string& token);
    // Asks to watch the running match the lobby lists under this id (docs/protocol-extensions.md).
    static void WATCH_REQ_SEND(int32_t watch_id);

  private:
    static bool Send(std::shared_ptr<Korvid::CPacket> packet);
};
