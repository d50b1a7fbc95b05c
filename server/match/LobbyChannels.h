#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace server {

// The matchmaking lobby split into channels of at most `capacity` players, so that the user list a
// player sees always holds everyone its chat lines reach (one LOBBY_USER_LIST carries only so many
// names) and a change is sent to one channel rather than to every player on the server. A new player
// takes the first channel with room; members keep their order of arrival.
class LobbyChannels {
  public:
    explicit LobbyChannels(std::size_t capacity);

    // Adds the player and returns its channel.
    std::size_t Join(uint64_t player);
    void Leave(std::size_t channel, uint64_t player);
    const std::vector<uint64_t>& Members(std::size_t channel) const;
    std::size_t channel_count() const { return channels_.size(); }

  private:
    std::size_t capacity_;
    std::vector<std::vector<uint64_t>> channels_;
};

}  // namespace server
