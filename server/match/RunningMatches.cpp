#include "server/match/RunningMatches.h"

#include "server/common/RandomNumbers.h"

namespace server {

int32_t RunningMatches::Add(int lane, uint64_t match_id, std::array<std::string, 2> names,
                            std::array<uint8_t, 2> rank_images) {
    const std::lock_guard lock(mutex_);
    int32_t watch_id = 0;
    do {
        watch_id = RandomPositive31();
    } while (by_watch_id_.count(watch_id) != 0 || finished_.count(watch_id) != 0);
    running_[match_id] = Entry{lane, Listed{watch_id, std::move(names), rank_images}, 0};
    by_watch_id_.emplace(watch_id, match_id);
    ++changes_;
    return watch_id;
}

void RunningMatches::Finished(uint64_t match_id) {
    const std::lock_guard lock(mutex_);
    const auto found = running_.find(match_id);
    if (found == running_.end()) return;
    const int32_t watch_id = found->second.listed.watch_id;
    by_watch_id_.erase(watch_id);
    running_.erase(found);
    finished_.insert(watch_id);
    finished_order_.push_back(watch_id);
    if (finished_order_.size() > kRememberedFinished) {
        finished_.erase(finished_order_.front());
        finished_order_.pop_front();
    }
    ++changes_;
}

void RunningMatches::SetWatchers(uint64_t match_id, std::size_t watchers) {
    const std::lock_guard lock(mutex_);
    const auto found = running_.find(match_id);
    if (found != running_.end()) found->second.watchers = watchers;
}

RunningMatches::Lookup RunningMatches::Find(int32_t watch_id) const {
    const std::lock_guard lock(mutex_);
    const auto found = by_watch_id_.find(watch_id);
    if (found == by_watch_id_.end())
        return {finished_.count(watch_id) != 0 ? State::Finished : State::Unknown, 0, 0, 0};
    const Entry& entry = running_.at(found->second);
    return {State::Running, entry.lane, found->second, entry.watchers};
}

std::vector<RunningMatches::Listed> RunningMatches::Newest(std::size_t count) const {
    const std::lock_guard lock(mutex_);
    std::vector<Listed> listed;
    for (auto it = running_.rbegin(); it != running_.rend() && listed.size() < count; ++it)
        listed.push_back(it->second.listed);
    return listed;
}

std::size_t RunningMatches::running() const {
    const std::lock_guard lock(mutex_);
    return running_.size();
}

uint64_t RunningMatches::changes() const {
    const std::lock_guard lock(mutex_);
    return changes_;
}

}  // namespace server
