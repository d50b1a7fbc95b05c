#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "net/korvid/CPacket.h"
#include "net/korvid/IPeer.h"

namespace korvid_test {

// A peer that keeps a copy of every message and counts removals, for tests of the connection layer.
class RecordingPeer : public Korvid::IPeer {
  public:
    void on_message(const Korvid::MessageBytes& buffer) override {
        std::lock_guard lock(mutex_);
        messages_.emplace_back(buffer.Value.begin(), buffer.Value.end());
        threads_.push_back(std::this_thread::get_id());
    }
    void on_removed() override { ++removed_; }
    void send(const Korvid::CPacket& /*packet*/) override {}
    void disconnect() override {}
    void process_user_operation(const Korvid::CPacket& /*packet*/) override {}

    std::vector<std::vector<std::uint8_t>> Messages() const {
        std::lock_guard lock(mutex_);
        return messages_;
    }
    std::size_t MessageCount() const {
        std::lock_guard lock(mutex_);
        return messages_.size();
    }
    // The thread that delivered each message, in order.
    std::vector<std::thread::id> Threads() const {
        std::lock_guard lock(mutex_);
        return threads_;
    }
    int Removed() const { return removed_.load(); }

  private:
    mutable std::mutex mutex_;
    std::vector<std::vector<std::uint8_t>> messages_;
    std::vector<std::thread::id> threads_;
    std::atomic<int> removed_{0};
};

}  // namespace korvid_test
