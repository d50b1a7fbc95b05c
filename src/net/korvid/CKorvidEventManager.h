#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <queue>

#include "net/korvid/NETWORK_EVENT.h"

namespace Korvid {

class CPacket;

// Hands network input from the network threads to the main thread: one queue of status events and
// one of received messages, both in arrival order, both under cs_event. The main thread is the only
// reader.
class CKorvidEventManager {
  public:
    void enqueue_network_event(NETWORK_EVENT event);
    bool has_event() const;
    // The oldest event; NETWORK_EVENT::end when there is none.
    NETWORK_EVENT dequeue_network_event();

    void enqueue_network_message(std::shared_ptr<CPacket> packet);
    bool has_message() const;
    // The oldest message; empty when there is none.
    std::shared_ptr<CPacket> dequeue_network_message();

    std::size_t event_count() const;
    std::size_t message_count() const;

  private:
    mutable std::mutex cs_event;
    std::queue<NETWORK_EVENT> network_events;
    std::queue<std::shared_ptr<CPacket>> network_message_events;
};

}  // namespace Korvid
