/*
 * Groups players into channels known by their index: Join returns the index that Leave and Members
 * take. Emptied channels are kept, so an index never shifts, and later joins fill the first one
 * with room.
 */
#include "server/match/LobbyChannels.h"

#include <algorithm>

namespace server {

// A capacity of 0 becomes 1, matching Join, which opens a channel with one player in it.
LobbyChannels::LobbyChannels(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {}

std::size_t LobbyChannels::Join(uint64_t player) {
    for (std::size_t channel = 0; channel < channels_.size(); ++channel) {
        if (channels_[channel].size() < capacity_) {
            channels_[channel].push_back(player);
            return channel;
        }
    }
    channels_.push_back({player});
    return channels_.size() - 1;
}

void LobbyChannels::Leave(std::size_t channel, uint64_t player) {
    if (channel >= channels_.size()) return;
    auto& members = channels_[channel];
    members.erase(std::remove(members.begin(), members.end(), player), members.end());
}

const std::vector<uint64_t>& LobbyChannels::Members(std::size_t channel) const {
    static const std::vector<uint64_t> kNone;
    return channel < channels_.size() ? channels_[channel] : kNone;
}

}  // namespace server
