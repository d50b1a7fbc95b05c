#pragma once

#include <asio/ip/address.hpp>
#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <vector>

namespace server {

using Clock = std::chrono::steady_clock;

// Ends a connection that sends more than `max_messages` messages within any window of `window`: keeps
// the arrival times of the last `max_messages` messages in a ring.
class FloodLimiter {
  public:
    explicit FloodLimiter(std::size_t max_messages = 50, Clock::duration window = std::chrono::seconds(1));

    // Counts one message arriving at `now`; false when it is one too many.
    bool Allow(Clock::time_point now);

  private:
    std::vector<Clock::time_point> arrivals_;
    std::size_t next_ = 0;
    std::size_t count_ = 0;
    Clock::duration window_;
};

// One chat line per interval: a line inside the interval is refused and does not restart it.
class ChatPacer {
  public:
    explicit ChatPacer(Clock::duration interval) : interval_(interval) {}

    bool Allow(Clock::time_point now);

  private:
    Clock::duration interval_;
    std::optional<Clock::time_point> last_;
};

// Open connections per remote address, at most `limit` each.
class AddressLimiter {
  public:
    explicit AddressLimiter(int limit = 64) : limit_(limit) {}

    // Counts a new connection; false (and not counted) when the address already has `limit`.
    bool TryAdd(const asio::ip::address& address);
    void Remove(const asio::ip::address& address);
    int CountOf(const asio::ip::address& address) const;

  private:
    int limit_;
    std::map<asio::ip::address, int> open_;
};

}  // namespace server
