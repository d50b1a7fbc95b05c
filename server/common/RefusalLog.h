#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <vector>

#include "net/korvid/AsioConfig.h"
#include "server/common/RateLimits.h"

namespace server {

// How many refusal lines one remote address may write to the log: at most `lines` per `window`; the
// rest are counted, and the count is reported with the address's next logged line (or when its last
// connection closes), so a flood from one address costs a few lines, not a line per message.
class RefusalLog {
  public:
    explicit RefusalLog(std::size_t lines = 5, Clock::duration window = std::chrono::seconds(10))
        : lines_(lines), window_(window) {}

    struct Verdict {
        bool write = false;          // log this refusal
        std::size_t suppressed = 0;  // refusals not logged before it, to report first
    };

    // Counts one refusal from `address` at `now`.
    Verdict Note(const asio::ip::address& address, Clock::time_point now);
    // The refusals of `address` not logged yet; forgets the address.
    std::size_t Forget(const asio::ip::address& address);
    struct Report {
        asio::ip::address address;
        std::size_t suppressed = 0;
    };
    // Forgets addresses whose window has passed; those with refusals not logged yet are returned, so
    // their count is reported even when they fall silent.
    std::vector<Report> Sweep(Clock::time_point now);

  private:
    struct Window {
        Clock::time_point start{};
        std::size_t written = 0;
        std::size_t suppressed = 0;
    };

    std::size_t lines_;
    Clock::duration window_;
    std::map<asio::ip::address, Window> addresses_;
};

}  // namespace server
