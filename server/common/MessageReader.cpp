/*
 * Maps a numeric protocol id to a readable name and falls back to the number itself, so the caller
 * gets a non-empty string for whatever id it passes in.
 */
#include "server/common/MessageReader.h"

#include "protocol/PROTOCOL.h"
#include "protocol/ProtocolExtensions.h"

namespace server {

std::string ProtocolName(int16_t protocol) {
    // Compared as a plain number ahead of the switch, which has no case under this name.
    if (protocol == protocol_ext::kRejoinRequest) return "REJOIN_REQ";
    // With no default, an id that matches no case drops out of the switch to the numeric fallback;
    // a new enumerator needs its own case here to be shown by name.
    switch (static_cast<PROTOCOL>(protocol)) {
        case PROTOCOL::PROGRAM_VER_REQ:
            return "PROGRAM_VER_REQ";
        case PROTOCOL::VERSION:
            return "VERSION";
        case PROTOCOL::ROOM_CONNECTED_REQ:
            return "ROOM_CONNECTED_REQ";
        case PROTOCOL::FINGER_MOVE_REQ:
            return "FINGER_MOVE_REQ";
        case PROTOCOL::EXIT_USER_REQ:
            return "EXIT_USER_REQ";
        case PROTOCOL::ROOM_WAITING_REG:
            return "ROOM_WAITING_REG";
        case PROTOCOL::FIREND_FIND_REG:
            return "FIREND_FIND_REG";
        case PROTOCOL::TURN_HEROLIST_REG:
            return "TURN_HEROLIST_REG";
        case PROTOCOL::TURN_SKIP_REG:
            return "TURN_SKIP_REG";
        case PROTOCOL::BUY_ITEM_REG:
            return "BUY_ITEM_REG";
        case PROTOCOL::LOBBY_USER_LIST:
            return "LOBBY_USER_LIST";
        case PROTOCOL::LOBBY_USER_CHAT:
            return "LOBBY_USER_CHAT";
        case PROTOCOL::FIRST_SN_REQ:
            return "FIRST_SN_REQ";
        case PROTOCOL::END_GAME_REQ:
            return "END_GAME_REQ";
        case PROTOCOL::RANK_LIST_REQ:
            return "RANK_LIST_REQ";
        case PROTOCOL::REWARD_REQ:
            return "REWARD_REQ";
        case PROTOCOL::MY_RANK_REQ:
            return "MY_RANK_REQ";
        case PROTOCOL::EMOTICON_REQ:
            return "EMOTICON_REQ";
        case PROTOCOL::END:
            return "END";
    }
    // The int16_t widens to int, so a negative id keeps its sign: -5 gives "protocol -5".
    return "protocol " + std::to_string(protocol);
}

}  // namespace server
