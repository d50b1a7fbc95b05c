/*
 * Decides from arrival times and counts whether a message, a chat line or a connection is let
 * through; the caller acts on a refusal.
 */
#include "server/common/RateLimits.h"

#include <algorithm>

namespace server {

// At least one slot: with an empty ring, Allow would index nothing and take a remainder by zero.
FloodLimiter::FloodLimiter(std::size_t max_messages, Clock::duration window)
    : arrivals_(std::max<std::size_t>(max_messages, 1)), window_(window) {}

bool FloodLimiter::Allow(Clock::time_point now) {
    if (count_ == arrivals_.size()) {
        // arrivals_[next_] is the oldest of the last max_messages: one more within the window is a flood.
        if (now - arrivals_[next_] < window_) return false;
    } else {
        ++count_;
    }
    arrivals_[next_] = now;
    next_ = (next_ + 1) % arrivals_.size();
    return true;
}

bool ChatPacer::Allow(Clock::time_point now) {
    if (last_ && now - *last_ < interval_) return false;
    last_ = now;
    return true;
}

bool AddressLimiter::TryAdd(const asio::ip::address& address) {
    int& count = open_[address];
    if (count >= limit_) {
        // A count of 0 gets here only with a limit of 0 or less, and operator[] may have just
        // created the entry; without the erase, refused addresses would pile up in the map.
        if (count == 0) open_.erase(address);
        return false;
    }
    ++count;
    return true;
}

void AddressLimiter::Remove(const asio::ip::address& address) {
    const auto found = open_.find(address);
    if (found == open_.end()) return;
    if (--found->second <= 0) open_.erase(found);
}

int AddressLimiter::CountOf(const asio::ip::address& address) const {
    const auto found = open_.find(address);
    return found == open_.end() ? 0 : found->second;
}

}  // namespace server
