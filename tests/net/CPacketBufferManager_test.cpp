/*
 * Checks the packet pool, which is static state shared by the whole process; each test therefore
 * begins with initialize, which discards the previous pool. CPacket::create and destroy take from
 * and return to this same pool, so they can stand in for pop and push.
 */
#include "net/korvid/CPacketBufferManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "net/korvid/CPacket.h"

namespace {

using Korvid::CPacket;
using Korvid::CPacketBufferManager;

TEST(CPacketBufferManager, InitializeMakesOneBatch) {
    CPacketBufferManager::initialize(512);
    EXPECT_EQ(CPacketBufferManager::count(), 512u);
    EXPECT_EQ(CPacketBufferManager::capacity(), 512);

    // A new initialize replaces the pool instead of adding to it.
    CPacketBufferManager::initialize(3);
    EXPECT_EQ(CPacketBufferManager::count(), 3u);
}

TEST(CPacketBufferManager, EmptyPoolRefillsAWholeBatch) {
    CPacketBufferManager::initialize(3);
    std::vector<std::shared_ptr<CPacket>> taken;
    for (int i = 0; i < 3; ++i)
        taken.push_back(CPacketBufferManager::pop());
    ASSERT_EQ(CPacketBufferManager::count(), 0u);

    // The fourth pop finds the pool empty, so a batch of three is made and one of it handed out,
    // leaving two.
    auto extra = CPacketBufferManager::pop();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(CPacketBufferManager::count(), 2u);

    std::set<const CPacket*> distinct;
    for (const auto& packet : taken)
        distinct.insert(packet.get());
    distinct.insert(extra.get());
    // Four different addresses show that no packet still held was handed out again.
    EXPECT_EQ(distinct.size(), 4u);

    // Returned packets are kept: the pool only grows.
    for (auto& packet : taken)
        CPacketBufferManager::push(std::move(packet));
    CPacketBufferManager::push(std::move(extra));
    // Two left over, three returned and the extra one make six, twice the initial batch.
    EXPECT_EQ(CPacketBufferManager::count(), 6u);
}

TEST(CPacketBufferManager, NewPacketsAreZeroFilled) {
    CPacketBufferManager::initialize(2);
    auto packet = CPacketBufferManager::pop();
    EXPECT_EQ(packet->position(), 0);
    EXPECT_EQ(packet->protocol_id(), 0);
    for (const auto byte : packet->buffer())
        ASSERT_EQ(byte, 0);
    CPacketBufferManager::push(std::move(packet));
}

TEST(CPacketBufferManager, LastReturnedIsTakenFirst) {
    CPacketBufferManager::initialize(4);
    auto a = CPacket::create(1);
    auto b = CPacket::create(2);
    // Raw addresses are noted first because destroy takes over the shared pointers.
    const CPacket* a_raw = a.get();
    const CPacket* b_raw = b.get();
    CPacket::destroy(std::move(a));
    CPacket::destroy(std::move(b));
    // b went back last and so comes out first. This temporary is dropped without destroy, so it
    // does not return to the pool and the next create reaches a.
    EXPECT_EQ(CPacket::create(3).get(), b_raw);
    EXPECT_EQ(CPacket::create(3).get(), a_raw);
}

TEST(CPacketBufferManager, PushingNothingIsIgnored) {
    CPacketBufferManager::initialize(2);
    CPacketBufferManager::push(nullptr);
    EXPECT_EQ(CPacketBufferManager::count(), 2u);
}

}  // namespace
