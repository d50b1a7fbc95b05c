/*
 * Links one connection to the event manager: messages and the removal notice become queue entries,
 * while sends go straight to the token.
 */
#include "net/korvid/CRemoteServerPeer.h"

#include <utility>

#include "net/korvid/CKorvidEventManager.h"
#include "net/korvid/CPacket.h"
#include "net/korvid/CUserToken.h"

namespace Korvid {

std::shared_ptr<CRemoteServerPeer> CRemoteServerPeer::create(std::shared_ptr<CUserToken> token) {
    auto peer = std::make_shared<CRemoteServerPeer>(std::move(token));
    // Done here because weak pointers to the peer exist only once make_shared has returned, not in
    // the constructor.
    peer->token_->set_peer(peer);
    return peer;
}

CRemoteServerPeer::CRemoteServerPeer(std::shared_ptr<CUserToken> token) : token_(std::move(token)) {}

// Until this is called the queue pointer is empty and callbacks are dropped, so set it before
// receiving starts.
void CRemoteServerPeer::set_eventmanager(std::weak_ptr<CKorvidEventManager> queue) {
    korvid_eventmanager_ = std::move(queue);
}

void CRemoteServerPeer::on_message(const MessageBytes& buffer) {
    auto queue = korvid_eventmanager_.lock();
    if (!queue) return;
    queue->enqueue_network_message(std::make_shared<CPacket>(buffer.Value, weak_from_this()));
}

void CRemoteServerPeer::on_removed() {
    if (auto queue = korvid_eventmanager_.lock()) queue->enqueue_network_event(NETWORK_EVENT::disconnected);
}

void CRemoteServerPeer::send(const CPacket& packet) {
    token_->send(packet);
}

}  // namespace Korvid
