#pragma once

#include <cstdint>
#include <vector>

#include "protocol/PROTOCOL.h"
#include "support/GameServerStub.h"

namespace net_test {

constexpr std::int16_t Id(PROTOCOL p) {
    return ToProtocolId(p);
}

// One message as the game must put it on the wire: size field, protocol id, payload.
inline Bytes Wire(PROTOCOL id, const Bytes& payload = {}) {
    Bytes out = Payload(static_cast<std::int16_t>(payload.size() + 2), Id(id));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

inline std::vector<Bytes> Only(const Bytes& message) {
    return {message};
}

// Field values of the width the wire writes them in, for Payload().
inline std::uint8_t U8(int value) {
    return static_cast<std::uint8_t>(value);
}
inline std::int16_t I16(int value) {
    return static_cast<std::int16_t>(value);
}
inline std::int32_t I32(int value) {
    return static_cast<std::int32_t>(value);
}

}  // namespace net_test
