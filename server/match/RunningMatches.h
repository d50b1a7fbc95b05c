#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace server {

// The server's running matches as the matchmaking lobby shows them: who plays, under which watch id a
// game asks to watch, on which lane, and how many watch already. The lobby's thread adds matches and
// looks them up; each match's own thread marks it finished and keeps its watcher count, so every call
// takes the lock. Finished matches are remembered for a while, so a late request can be told "finished"
// rather than "not here".
class RunningMatches {
  public:
    static constexpr std::size_t kRememberedFinished = 4096;

    struct Listed {
        int32_t watch_id = 0;
        std::array<std::string, 2> names;
        std::array<uint8_t, 2> rank_images{};
    };
    enum class State { Running, Finished, Unknown };
    struct Lookup {
        State state = State::Unknown;
        int lane = 0;
        uint64_t match_id = 0;
        std::size_t watchers = 0;
    };

    // Returns the match's watch id, drawn at random and unlike any running or remembered one.
    int32_t Add(int lane, uint64_t match_id, std::array<std::string, 2> names,
                std::array<uint8_t, 2> rank_images);
    void Finished(uint64_t match_id);
    void SetWatchers(uint64_t match_id, std::size_t watchers);
    Lookup Find(int32_t watch_id) const;
    // At most `count` running matches, the most recently started first.
    std::vector<Listed> Newest(std::size_t count) const;
    std::size_t running() const;
    // Grows with every start and end: the lobby resends its list of players when it has moved.
    uint64_t changes() const;

  private:
    struct Entry {
        int lane = 0;
        Listed listed;
        std::size_t watchers = 0;
    };

    mutable std::mutex mutex_;
    // By match id, which grows with each start.
    std::map<uint64_t, Entry> running_;
    std::unordered_map<int32_t, uint64_t> by_watch_id_;
    std::deque<int32_t> finished_order_;
    std::unordered_set<int32_t> finished_;
    uint64_t changes_ = 0;
};

}  // namespace server
