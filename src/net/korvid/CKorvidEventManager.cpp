#include "net/korvid/CKorvidEventManager.h"

#include <poll.h>
#include <unistd.h>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/eventfd.h>
#endif

#include <algorithm>
#include <cstdint>
#include <utility>

#include "net/korvid/CPacket.h"

namespace Korvid {

CKorvidEventManager::CKorvidEventManager() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    wake_descriptor_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
#endif
}

CKorvidEventManager::~CKorvidEventManager() {
    if (wake_descriptor_ >= 0) close(wake_descriptor_);
}

void CKorvidEventManager::wake_reader() {
    // The reader announces its sleep before it looks at the queues a last time, and a writer looks for
    // a sleeping reader after its push: one of the two always sees the other.
    if (wake_descriptor_ < 0 || !reader_waiting_.load()) return;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(wake_descriptor_, &one, sizeof one);
}

bool CKorvidEventManager::wait(int descriptor, std::chrono::microseconds timeout) {
#ifdef __EMSCRIPTEN__
    // A page must never block its thread: input comes through the browser's own events.
    (void)descriptor;
    (void)timeout;
    return has_message() || has_event();
#else
    reader_waiting_.store(true);
    if (has_message() || has_event()) {
        reader_waiting_.store(false);
        return true;
    }
    pollfd watched[2] = {{descriptor, POLLIN, 0}, {wake_descriptor_, POLLIN, 0}};
    // Rounded up: a wait shorter than a millisecond is not a spin.
    const auto milliseconds =
        static_cast<int>(std::clamp<std::int64_t>((timeout.count() + 999) / 1000, 0, 60'000));
    const int ready = poll(watched, 2, milliseconds);
    reader_waiting_.store(false);
    if (ready > 0 && (watched[1].revents & POLLIN) != 0) {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t taken = read(wake_descriptor_, &count, sizeof count);
    }
    return ready > 0;
#endif
}

void CKorvidEventManager::enqueue_network_event(NETWORK_EVENT event) {
    network_events.push(event);
    wake_reader();
}

bool CKorvidEventManager::has_event() {
    return network_events.ready();
}

NETWORK_EVENT CKorvidEventManager::dequeue_network_event() {
    return network_events.take(NETWORK_EVENT::end);
}

void CKorvidEventManager::enqueue_network_message(std::shared_ptr<CPacket> packet) {
    network_message_events.push(std::move(packet));
    wake_reader();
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
