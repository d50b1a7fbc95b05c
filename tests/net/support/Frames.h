#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace korvid_test {

using Bytes = std::vector<std::uint8_t>;

// One message as it goes on the wire: size field, protocol id, payload.
inline Bytes Frame(std::int16_t protocol_id, const Bytes& payload = {}) {
    const auto size = static_cast<std::uint16_t>(payload.size() + 2);
    Bytes frame{static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size >> 8),
                static_cast<std::uint8_t>(protocol_id),
                static_cast<std::uint8_t>(static_cast<std::uint16_t>(protocol_id) >> 8)};
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

// A payload of `count` bytes counting up from `first`.
inline Bytes Counting(std::size_t count, std::uint8_t first = 0) {
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(first + i);
    return bytes;
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace korvid_test
