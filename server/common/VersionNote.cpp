#include "server/common/VersionNote.h"

#include "net/korvid/CPacket.h"
#include "protocol/ProtocolExtensions.h"

namespace server {

std::shared_ptr<Korvid::CPacket> ServerVersionNote(int16_t server_version) {
    auto packet = Korvid::CPacket::create(protocol_ext::kServerVersion);
    packet->push(protocol_ext::kServerVersionVersion);
    packet->push(server_version);
    return packet;
}

}  // namespace server
