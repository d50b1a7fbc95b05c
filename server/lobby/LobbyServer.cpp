/*
 * Connects the hub's events to LobbyService: keeps one state per open connection, logs refusals
 * and sends the replies.
 */
#include "server/lobby/LobbyServer.h"

#include "server/common/MessageReader.h"

namespace server {

LobbyServer::LobbyServer(HubSettings settings, std::unique_ptr<Storage> storage, engine::Log& log)
    : log_(log),
      storage_(std::move(storage)),
      service_(*storage_, log),
      hub_(std::move(settings), log, *this) {}

LobbyServer::~LobbyServer() {
    hub_.Shutdown();
}

void LobbyServer::OnOpened(Session& session) {
    connections_.emplace(session.id(), LobbyConnectionState{});
}

void LobbyServer::OnMessage(Session& session, int16_t protocol, Korvid::CPacket& packet) {
    auto& state = connections_[session.id()];
    const LobbyReply reply = service_.Handle(state, protocol, packet);
    if (!reply.refused.empty()) {
        // A refusal is only logged: the client gets no answer and the connection stays open.
        log_.Info("lobby: refused " + ProtocolName(protocol) + " from connection " +
                  std::to_string(session.id()) + " (" + session.peer_text() + "): " + reply.refused);
    }
    for (const auto& out : reply.packets) {
        session.Send(*out);
        // Send queues a copy, so the packet can be given back here, after its last use.
        Korvid::CPacket::destroy(out);
    }
}

void LobbyServer::OnClosed(Session& session) {
    connections_.erase(session.id());
}

}  // namespace server
