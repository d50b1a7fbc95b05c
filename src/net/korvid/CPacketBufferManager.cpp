/*
 * Recycles packets through a mutex-guarded vector used as a stack, so taking and returning both
 * work at its back.
 */
#include "net/korvid/CPacketBufferManager.h"

#include <algorithm>
#include <utility>

#include "net/korvid/CPacket.h"

namespace Korvid {

void CPacketBufferManager::initialize(std::int32_t capacity) {
    std::lock_guard lock(cs_buffer);
    pool = {};
    // At least 1, since pop on an empty pool relies on allocate adding a packet before it reads
    // back().
    pool_capacity = std::max<std::int32_t>(capacity, 1);
    allocate();
}

// Takes no lock itself: initialize and pop already hold cs_buffer, and a std::mutex locked twice
// by one thread would deadlock.
void CPacketBufferManager::allocate() {
    pool.reserve(pool.size() + static_cast<std::size_t>(pool_capacity));
    for (std::int32_t i = 0; i < pool_capacity; ++i)
        pool.push_back(std::make_shared<CPacket>());
}

std::shared_ptr<CPacket> CPacketBufferManager::pop() {
    std::lock_guard lock(cs_buffer);
    if (pool.empty()) allocate();
    auto packet = std::move(pool.back());
    pool.pop_back();
    return packet;
}

void CPacketBufferManager::push(std::shared_ptr<CPacket> packet) {
    if (!packet) return;
    std::lock_guard lock(cs_buffer);
    pool.push_back(std::move(packet));
}

std::size_t CPacketBufferManager::count() {
    std::lock_guard lock(cs_buffer);
    return pool.size();
}

std::int32_t CPacketBufferManager::capacity() {
    std::lock_guard lock(cs_buffer);
    return pool_capacity;
}

}  // namespace Korvid
