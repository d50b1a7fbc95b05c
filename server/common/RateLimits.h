#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <vector>

#include "net/korvid/AsioConfig.h"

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

// What AddressBudget::Spend decided about one request.
struct BudgetVerdict {
    bool allowed = true;
    // The first refusal since the address was last allowed: the moment to log it.
    bool first_refusal = false;
    // On the first allowed request after refusals: how many were refused in between.
    std::size_t refused_before = 0;
};

// A budget of expensive requests per remote address: `per_second` on average and up to `burst` at
// once (a token bucket). A per_second of 0 means no limit.
class AddressBudget {
  public:
    AddressBudget(double per_second, double burst);

    BudgetVerdict Spend(const asio::ip::address& address, Clock::time_point now);
    // Gives back one request spent by `address` (it turned out not to count).
    void Refund(const asio::ip::address& address);
    // The refusals of the address not reported yet (by a later allowed request), and forgets them.
    std::size_t TakeRefused(const asio::ip::address& address);

  private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point updated;
        std::size_t refused = 0;
    };
    // Buckets kept before full ones are forgotten (a full bucket is the same as none).
    static constexpr std::size_t kPruneAbove = 4 * 1024;
    void Refill(Bucket& bucket, Clock::time_point now) const;
    void Prune(Clock::time_point now);

    double per_second_;
    double burst_;
    std::map<asio::ip::address, Bucket> buckets_;
};

}  // namespace server
