#include "net/korvid/CKorvidEventManager.h"

#include <utility>

#include "net/korvid/CPacket.h"

namespace Korvid {

void CKorvidEventManager::enqueue_network_event(NETWORK_EVENT event) {
    network_events.push(event);
}

bool CKorvidEventManager::has_event() {
    return network_events.ready();
}

NETWORK_EVENT CKorvidEventManager::dequeue_network_event() {
    return network_events.take(NETWORK_EVENT::end);
}

void CKorvidEventManager::enqueue_network_message(std::shared_ptr<CPacket> packet) {
    network_message_events.push(std::move(packet));
}

bool CKorvidEventManager::has_message() {
    return network_message_events.ready();
}

std::shared_ptr<CPacket> CKorvidEventManager::dequeue_network_message() {
    return network_message_events.take(nullptr);
}

std::size_t CKorvidEventManager::event_count() const {
    return network_events.size();
}

std::size_t CKorvidEventManager::message_count() const {
    return network_message_events.size();
}

}  // namespace Korvid
