/*
 * Two independent first-in, first-out queues behind one mutex, filled by the enqueue methods and
 * drained one entry at a time. Dequeuing never blocks waiting for input: an empty queue yields a
 * marker value instead.
 */
#include "net/korvid/CKorvidEventManager.h"

#include <utility>

#include "net/korvid/CPacket.h"

namespace Korvid {

void CKorvidEventManager::enqueue_network_event(NETWORK_EVENT event) {
    std::lock_guard lock(cs_event);
    network_events.push(event);
}

bool CKorvidEventManager::has_event() const {
    std::lock_guard lock(cs_event);
    return !network_events.empty();
}

NETWORK_EVENT CKorvidEventManager::dequeue_network_event() {
    std::lock_guard lock(cs_event);
    // Tested under the same lock as the pop, so a caller may dequeue without asking has_event()
    // first.
    if (network_events.empty()) return NETWORK_EVENT::end;
    const NETWORK_EVENT event = network_events.front();
    network_events.pop();
    return event;
}

void CKorvidEventManager::enqueue_network_message(std::shared_ptr<CPacket> packet) {
    std::lock_guard lock(cs_event);
    network_message_events.push(std::move(packet));
}

bool CKorvidEventManager::has_message() const {
    std::lock_guard lock(cs_event);
    return !network_message_events.empty();
}

std::shared_ptr<CPacket> CKorvidEventManager::dequeue_network_message() {
    std::lock_guard lock(cs_event);
    if (network_message_events.empty()) return nullptr;
    // Moved out before pop(), which destroys the front element; ownership passes to the caller.
    auto packet = std::move(network_message_events.front());
    network_message_events.pop();
    return packet;
}

// A snapshot: other threads may enqueue as soon as the lock is released.
std::size_t CKorvidEventManager::event_count() const {
    std::lock_guard lock(cs_event);
    return network_events.size();
}

std::size_t CKorvidEventManager::message_count() const {
    std::lock_guard lock(cs_event);
    return network_message_events.size();
}

}  // namespace Korvid
