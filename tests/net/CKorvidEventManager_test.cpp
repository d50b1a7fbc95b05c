#include "net/korvid/CKorvidEventManager.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "net/korvid/CPacket.h"

namespace {

using Korvid::CKorvidEventManager;
using Korvid::NETWORK_EVENT;

constexpr int kWriters = 4;
constexpr int kEach = 2000;

// kWriters threads, each queueing kEach messages numbered from 0 under its own protocol id, and an
// event with every hundredth when `with_events` is set.
std::vector<std::thread> StartWriters(CKorvidEventManager& queues, bool with_events) {
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&queues, w, with_events] {
            for (int i = 0; i < kEach; ++i) {
                auto packet = Korvid::CPacket::create(static_cast<std::int16_t>(w));
                packet->push(std::int32_t{i});
                packet->record_size();
                queues.enqueue_network_message(packet);
                if (with_events && i % 100 == 0) queues.enqueue_network_event(NETWORK_EVENT::connected);
            }
        });
    }
    return writers;
}

// Checks that a message is the next one of its writer.
void ExpectNext(const Korvid::CPacket& packet, std::vector<int>& next) {
    Korvid::CPacket copy(packet.written(), {});
    const int writer = packet.protocol_id();
    copy.pop_protocol_id();
    EXPECT_EQ(copy.pop_int32(), next[static_cast<std::size_t>(writer)]);
    ++next[static_cast<std::size_t>(writer)];
}

TEST(CKorvidEventManager, QueuesKeepArrivalOrder) {
    CKorvidEventManager queues;
    EXPECT_FALSE(queues.has_event());
    EXPECT_FALSE(queues.has_message());
    queues.enqueue_network_event(NETWORK_EVENT::connected);
    queues.enqueue_network_event(NETWORK_EVENT::disconnected);
    auto first = std::make_shared<Korvid::CPacket>();
    auto second = std::make_shared<Korvid::CPacket>();
    queues.enqueue_network_message(first);
    queues.enqueue_network_message(second);

    EXPECT_EQ(queues.dequeue_network_event(), NETWORK_EVENT::connected);
    EXPECT_EQ(queues.dequeue_network_event(), NETWORK_EVENT::disconnected);
    EXPECT_FALSE(queues.has_event());
    EXPECT_EQ(queues.dequeue_network_message(), first);
    EXPECT_EQ(queues.dequeue_network_message(), second);
    EXPECT_FALSE(queues.has_message());
}

TEST(CKorvidEventManager, EmptyQueuesGiveNothing) {
    CKorvidEventManager queues;
    // NETWORK_EVENT::end doubles as the "nothing queued" answer, so it cannot be told apart from a
    // queued end without asking has_event first.
    EXPECT_EQ(queues.dequeue_network_event(), NETWORK_EVENT::end);
    EXPECT_EQ(queues.dequeue_network_message(), nullptr);
}

// Several network threads append while the main thread takes; each writer's entries come out in the
// order it wrote them and none is lost.
TEST(CKorvidEventManager, ManyWritersOneReader) {
    CKorvidEventManager queues;
    std::vector<std::thread> writers = StartWriters(queues, false);
    std::vector<int> next(kWriters, 0);
    int taken = 0;
    while (taken < kWriters * kEach) {
        if (!queues.has_message()) {
            std::this_thread::yield();
            continue;
        }
        ExpectNext(*queues.dequeue_network_message(), next);
        ++taken;
    }
    for (auto& writer : writers)
        writer.join();
    EXPECT_FALSE(queues.has_message());
}

// The same with the reader draining whole batches, events and messages together, as a frame does.
TEST(CKorvidEventManager, ManyWritersOneDrainingReader) {
    CKorvidEventManager queues;
    std::vector<std::thread> writers = StartWriters(queues, true);
    std::vector<int> next(kWriters, 0);
    int taken = 0;
    int events = 0;
    while (taken < kWriters * kEach || events < kWriters * kEach / 100) {
        queues.drain(
            [&](std::shared_ptr<Korvid::CPacket> packet) {
                ExpectNext(*packet, next);
                ++taken;
            },
            [&](NETWORK_EVENT event) {
                EXPECT_EQ(event, NETWORK_EVENT::connected);
                ++events;
            });
        std::this_thread::yield();
    }
    for (auto& writer : writers)
        writer.join();
    EXPECT_EQ(taken, kWriters * kEach);
    EXPECT_EQ(events, kWriters * kEach / 100);
    EXPECT_FALSE(queues.has_message());
    EXPECT_FALSE(queues.has_event());
}

}  // namespace
