#pragma once

#include <cstdint>
#include <memory>

namespace Korvid {
class CPacket;
}

namespace server {

// The SERVER_VERSION message that follows a refused version check: which version the
// server speaks, so the game can name it (docs/protocol-extensions.md).
std::shared_ptr<Korvid::CPacket> ServerVersionNote(int16_t server_version);

}  // namespace server
