#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace server {

// Which seat of which running match each seat token opens. The lobby's thread adds and looks tokens
// up; the match's own thread removes them once it is over, so every call takes the lock.
class SeatTokens {
  public:
    struct Seat {
        int lane = 0;
        uint64_t match_id = 0;
        uint8_t seat = 0;
        int32_t serial = 0;
    };

    void Add(const std::string& token, Seat seat);
    std::optional<Seat> Find(const std::string& token) const;
    // The seat's match is over: the token opens nothing any more.
    void Remove(const std::string& token);
    std::size_t size() const;

  private:
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Seat> seats_;
};

}  // namespace server
