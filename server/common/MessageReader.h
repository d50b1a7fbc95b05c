#pragma once

#include <cstdint>
#include <string>

#include "net/korvid/CPacket.h"

namespace server {

// Bytes of a received message not read yet (its size field says where it ends).
int32_t UnreadBytes(const Korvid::CPacket& packet);

// Pops the fields in order; true when every one was there and the message held nothing more. A message
// with missing or extra bytes is refused whole.
template <typename... Fields>
bool ReadExactly(Korvid::CPacket& packet, Fields&... fields) {
    if constexpr (sizeof...(Fields) > 0) {
        if (!packet.pop_fields(fields...)) return false;
    }
    return packet.ok() && UnreadBytes(packet) == 0;
}

// "FINGER_MOVE_REQ", or "protocol 1234" for an id outside the table.
std::string ProtocolName(int16_t protocol);

}  // namespace server
