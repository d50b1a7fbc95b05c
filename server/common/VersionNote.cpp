/*
 * Packs the extension's version constant and the given server version into one packet ready to
 * send.
 */
#include "server/common/VersionNote.h"

#include "net/korvid/CPacket.h"
#include "protocol/Messages.h"

namespace server {

std::shared_ptr<Korvid::CPacket> ServerVersionNote(int16_t server_version) {
    return protocol::Build(protocol::ServerVersion{protocol_ext::kServerVersionVersion, server_version});
}

}  // namespace server
