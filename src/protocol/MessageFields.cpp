/*
 * Computes how much of a received message is still unread.
 */
#include "protocol/MessageFields.h"

#include <algorithm>

namespace protocol {

int32_t UnreadBytes(const Korvid::CPacket& packet) {
    const auto& bytes = packet.buffer();
    const auto size = static_cast<int16_t>(bytes[0] | (bytes[1] << 8));
    // A size field of 6 ends the message at offset 8, so position 4 leaves 4 bytes.
    const int32_t end =
        Korvid::Defines::HEADERSIZE + std::clamp<int32_t>(size, 0, Korvid::Defines::MAX_MESSAGE_SIZE);
    return std::max<int32_t>(0, end - packet.position());
}

}  // namespace protocol
