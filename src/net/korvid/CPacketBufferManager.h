#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Korvid {

class CPacket;

// The process-wide pool of packets, shared by every thread: senders take packets on the main thread,
// connections take their private copies and return them on network threads. Every operation holds
// cs_buffer. The pool only grows: refills come in batches of pool_capacity and returned packets are
// kept for reuse.
class CPacketBufferManager {
  public:
    static constexpr std::int32_t kDefaultCapacity = 512;

    // Replaces the pool by a new one holding one batch of `capacity` packets (at least 1).
    static void initialize(std::int32_t capacity);
    // The most recently returned packet; a new batch is made first when the pool is empty.
    static std::shared_ptr<CPacket> pop();
    static void push(std::shared_ptr<CPacket> packet);
    // Packets waiting in the pool.
    static std::size_t count();
    static std::int32_t capacity();

  private:
    // Called with cs_buffer held.
    static void allocate();

    static inline std::mutex cs_buffer;
    static inline std::vector<std::shared_ptr<CPacket>> pool;
    static inline std::int32_t pool_capacity = kDefaultCapacity;
};

}  // namespace Korvid
