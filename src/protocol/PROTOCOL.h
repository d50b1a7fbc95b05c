#pragma once

#include <cstdint>

// Message ids of the game protocol, shared by the game client and the lobby and match servers. Each
// packet carries one of these values as its int16 protocol id. Header only and free of engine types, so
// both sides include it.
enum class PROTOCOL : int16_t {
    PROGRAM_VER_REQ = 0,
    // Not a message: the version number carried by PROGRAM_VER_REQ.
    VERSION = 4096,
    ROOM_CONNECTED_REQ = 4097,
    FINGER_MOVE_REQ = 4098,
    EXIT_USER_REQ = 4099,
    ROOM_WAITING_REG = 4100,
    FIREND_FIND_REG = 4101,
    TURN_HEROLIST_REG = 4102,
    TURN_SKIP_REG = 4103,
    BUY_ITEM_REG = 4104,
    LOBBY_USER_LIST = 4105,
    LOBBY_USER_CHAT = 4106,
    FIRST_SN_REQ = 4107,
    END_GAME_REQ = 4108,
    RANK_LIST_REQ = 4109,
    REWARD_REQ = 4110,
    MY_RANK_REQ = 4111,
    EMOTICON_REQ = 4112,
    // End marker: one past the last message id.
    END = 4113,
};

constexpr int16_t ToProtocolId(PROTOCOL protocol) {
    return static_cast<int16_t>(protocol);
}
