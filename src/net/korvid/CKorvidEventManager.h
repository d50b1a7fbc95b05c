#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>

#include "net/korvid/HandoffQueue.h"
#include "net/korvid/NETWORK_EVENT.h"

namespace Korvid {

class CPacket;

// Hands network input from the network threads to the main thread: one queue of status events and
// one of received messages, both in arrival order. The main thread is the only reader; it takes what
// has arrived in one exchange per queue, one at a time or all at once.
class CKorvidEventManager {
  public:
    CKorvidEventManager();
    ~CKorvidEventManager();
    CKorvidEventManager(const CKorvidEventManager&) = delete;
    CKorvidEventManager& operator=(const CKorvidEventManager&) = delete;

    void enqueue_network_event(NETWORK_EVENT event);
    bool has_event();
    // The oldest event; NETWORK_EVENT::end when there is none.
    NETWORK_EVENT dequeue_network_event();

    void enqueue_network_message(std::shared_ptr<CPacket> packet);
    bool has_message();
    // The oldest message; empty when there is none.
    std::shared_ptr<CPacket> dequeue_network_message();

    // Every message that has arrived, then every event, oldest first, each queue taken in one exchange.
    template <typename OnMessage, typename OnEvent>
    void drain(OnMessage&& on_message, OnEvent&& on_event) {
        network_message_events.drain(on_message);
        network_events.drain(on_event);
    }

    std::size_t event_count() const;
    std::size_t message_count() const;

    // Reader only: sleeps until a message or an event is queued, `descriptor` (a socket, or -1 for
    // none) has something to read, or `timeout` has passed. True unless the time ran out.
    bool wait(int descriptor, std::chrono::microseconds timeout);

  private:
    // Wakes a reader sleeping in wait(); nothing when none is.
    void wake_reader();

    std::atomic<bool> reader_waiting_{false};
    // Written to wake the reader; -1 where the platform has none (wait then only sleeps on the socket).
    int wake_descriptor_ = -1;
    HandoffQueue<NETWORK_EVENT> network_events;
    HandoffQueue<std::shared_ptr<CPacket>> network_message_events;
};

}  // namespace Korvid
