#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/korvid/CPacket.h"
#include "protocol/PROTOCOL.h"

namespace server_test {

// A message as a server receives it: built like a client builds it, framed, then wrapped the way the
// connection hands it over, with the protocol id already read. Fields are pushed by type.
class Incoming {
  public:
    explicit Incoming(PROTOCOL protocol) : builder_(Korvid::CPacket::create(ToProtocolId(protocol))) {}
    explicit Incoming(int16_t protocol) : builder_(Korvid::CPacket::create(protocol)) {}
    ~Incoming() { Korvid::CPacket::destroy(std::move(builder_)); }

    template <typename T>
    Incoming& Add(T value) {
        builder_->push(value);
        return *this;
    }
    // The finished message; the first call freezes it.
    Korvid::CPacket& Received();
    // The finished message as it arrives on the wire, size field included; freezes it too.
    std::vector<uint8_t> Framed();

  private:
    std::shared_ptr<Korvid::CPacket> builder_;
    std::unique_ptr<Korvid::CPacket> received_;
};

// A packet a server built, read back like a client reads it (protocol id first).
Korvid::CPacket ReadBack(const Korvid::CPacket& sent);

}  // namespace server_test
