/*
 * Gathers one match at a time into a replay that Take hands over. SoloStart or OnlineStart wipes
 * the previous data and sets the mode, which decides what is accepted afterwards: choices and a
 * leaving time for solo modes, server steps for online. Opponent has to be called before
 * OnlineStart, which copies the stored name and rank into the other player's seat.
 */
#include "battle/ReplayRecorder.h"

#include <chrono>

#include "engine/core/engine.h"

namespace {
int64_t NowUnixMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}
}  // namespace

ReplayRecorder* ReplayRecorder::Find(engine::Engine& engine) {
    return engine.FindService<ReplayRecorder>();
}

void ReplayRecorder::SoloStart(replay::Mode mode, uint64_t seed, const std::array<uint64_t, 4>& random_state,
                               const std::vector<HeroTypeSaveData>& roster) {
    replay_ = {};
    replay_.mode = mode;
    replay_.seed = seed;
    replay_.started_at_unix_ms = NowUnixMs();
    replay_.random_state = random_state;
    replay_.autoplay = autoplay;
    replay_.roster = roster;
    // Must restart with the emptied choice list, or TimeChoices would skip the first choices of
    // the new match.
    timed_choices_ = 0;
    recording_ = true;
}

void ReplayRecorder::Choice(const replay::Choice& choice) {
    if (recording_ && replay_.mode != replay::Mode::Online) replay_.choices.push_back(choice);
}

void ReplayRecorder::TimeChoices(double seconds) {
    // With three choices and the counter at 1, the second and third get this time, the first keeps
    // its own, and the counter ends at 3.
    for (; timed_choices_ < replay_.choices.size(); ++timed_choices_)
        replay_.choices[timed_choices_].after_seconds = seconds;
}

void ReplayRecorder::Opponent(uint8_t rank, const std::string& name) {
    opponent_rank_ = rank;
    opponent_name_ = name;
}

void ReplayRecorder::OnlineStart(uint64_t seed, uint8_t user_number, const std::vector<HeroTypeSaveData>& own,
                                 const std::vector<HeroTypeSaveData>& enemies) {
    replay_ = {};
    replay_.mode = replay::Mode::Online;
    replay_.seed = seed;
    replay_.started_at_unix_ms = NowUnixMs();
    replay_.seat = user_number == 2 ? 1 : 0;
    replay_.history.started_at_unix_ms = replay_.started_at_unix_ms;
    history::Seat& me = replay_.history.seats[replay_.seat];
    me.roster = own;
    history::Seat& other = replay_.history.seats[1 - replay_.seat];
    other.roster = enemies;
    other.name = opponent_name_;
    other.rank_image = opponent_rank_;
    recording_ = true;
}

void ReplayRecorder::OnlineStep(history::Step step) {
    if (!recording_ || replay_.mode != replay::Mode::Online) return;
    auto& steps = replay_.history.steps;
    // Step times never decrease: a step at 480 ms after one at 500 ms is stored as 500.
    if (!steps.empty() && step.at_ms < steps.back().at_ms) step.at_ms = steps.back().at_ms;
    steps.push_back(std::move(step));
}

void ReplayRecorder::Left(double seconds) {
    if (recording_ && replay_.mode != replay::Mode::Online) replay_.left_after_seconds = seconds;
}

replay::Replay ReplayRecorder::Take() {
    // Later choices and steps are ignored until the next start call, which also replaces the
    // moved-out replay.
    recording_ = false;
    return std::move(replay_);
}
