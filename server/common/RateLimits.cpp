/*
 * Decides whether a message, chat line, connection or costly request may go ahead, from counts and
 * times held in memory. The time-based limiters are handed the current time by the caller and read
 * no clock themselves. Nothing here locks, so calls on one object must not overlap between
 * threads.
 */
#include "server/common/RateLimits.h"

#include <algorithm>
#include <utility>

namespace server {

// At least one slot: with an empty ring, Allow would take a remainder by zero.
FloodLimiter::FloodLimiter(std::size_t max_messages, Clock::duration window)
    : arrivals_(std::max<std::size_t>(max_messages, 1)), window_(window) {}

bool FloodLimiter::Allow(Clock::time_point now) {
    if (count_ == arrivals_.size()) {
        // arrivals_[next_] is the oldest of the last max_messages: one more within the window is a flood.
        if (now - arrivals_[next_] < window_) return false;
    } else {
        ++count_;
    }
    // Only accepted messages are stored. With 3 slots and a 1 s window, arrivals at 0, 0.2 and 0.4
    // s refuse one at 0.9 s; one at 1.0 s passes and overwrites the arrival at 0.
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
        // A count of 0 here means a limit of 0 or less and possibly an entry operator[] has just
        // created; a refused address must leave none behind.
        if (count == 0) open_.erase(address);
        return false;
    }
    ++count;
    return true;
}

// Call once per successful TryAdd: a call after a refused one would free the slot of another open
// connection.
void AddressLimiter::Remove(const asio::ip::address& address) {
    const auto found = open_.find(address);
    if (found == open_.end()) return;
    if (--found->second <= 0) open_.erase(found);
}

int AddressLimiter::CountOf(const asio::ip::address& address) const {
    const auto found = open_.find(address);
    return found == open_.end() ? 0 : found->second;
}

AddressBudget::AddressBudget(double per_second, double burst)
    : per_second_(std::max(per_second, 0.0)), burst_(std::max(burst, 1.0)) {}

void AddressBudget::Refill(Bucket& bucket, Clock::time_point now) const {
    const double seconds = std::chrono::duration<double>(now - bucket.updated).count();
    // At 0.5 per second, 1 token becomes 2 after 2 s, capped at burst_. A `now` before the last
    // update adds nothing.
    if (seconds > 0) bucket.tokens = std::min(burst_, bucket.tokens + seconds * per_second_);
    bucket.updated = std::max(bucket.updated, now);
}

void AddressBudget::Prune(Clock::time_point now) {
    for (auto it = buckets_.begin(); it != buckets_.end();) {
        Refill(it->second, now);
        // A full bucket with unreported refusals stays, or their count would be lost.
        if (it->second.tokens >= burst_ && it->second.refused == 0)
            it = buckets_.erase(it);
        else
            ++it;
    }
}

void AddressBudget::Refund(const asio::ip::address& address) {
    const auto found = buckets_.find(address);
    if (found != buckets_.end()) found->second.tokens = std::min(burst_, found->second.tokens + 1.0);
}

std::size_t AddressBudget::TakeRefused(const asio::ip::address& address) {
    const auto found = buckets_.find(address);
    if (found == buckets_.end()) return 0;
    return std::exchange(found->second.refused, 0);
}

BudgetVerdict AddressBudget::Spend(const asio::ip::address& address, Clock::time_point now) {
    BudgetVerdict verdict;
    if (per_second_ <= 0) return verdict;
    if (buckets_.size() > kPruneAbove) Prune(now);
    auto [found, fresh] = buckets_.try_emplace(address, Bucket{burst_, now, 0});
    Bucket& bucket = found->second;
    Refill(bucket, now);
    if (bucket.tokens < 1.0) {
        verdict.allowed = false;
        // Read before the increment, so it is true only while no refusal is counted yet.
        verdict.first_refusal = bucket.refused == 0;
        ++bucket.refused;
        return verdict;
    }
    bucket.tokens -= 1.0;
    verdict.refused_before = bucket.refused;
    bucket.refused = 0;
    return verdict;
}

}  // namespace server
