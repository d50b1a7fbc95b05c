#include "server/match/SeatTokens.h"

namespace server {

void SeatTokens::Add(const std::string& token, Seat seat) {
    const std::lock_guard lock(mutex_);
    seats_[token] = seat;
}

std::optional<SeatTokens::Seat> SeatTokens::Find(const std::string& token) const {
    const std::lock_guard lock(mutex_);
    const auto found = seats_.find(token);
    if (found == seats_.end()) return std::nullopt;
    return found->second;
}

void SeatTokens::Remove(const std::string& token) {
    const std::lock_guard lock(mutex_);
    seats_.erase(token);
}

std::size_t SeatTokens::size() const {
    const std::lock_guard lock(mutex_);
    return seats_.size();
}

}  // namespace server
