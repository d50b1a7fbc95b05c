#pragma once

#include <cstdint>

namespace Korvid {

// Sizes of the wire format shared by every packet.
struct Defines {
    // Width of the size field that opens every packet.
    static constexpr std::int16_t HEADERSIZE = 2;
    // Capacity of every packet buffer, size field included.
    static constexpr std::int32_t PACKET_BUFFER_SIZE = 1024;
    // Smallest valid size field: a protocol id and no payload.
    static constexpr std::int32_t MIN_MESSAGE_SIZE = 2;
    // Largest valid size field: the whole buffer after the size field.
    static constexpr std::int32_t MAX_MESSAGE_SIZE = PACKET_BUFFER_SIZE - HEADERSIZE;
};

}  // namespace Korvid
