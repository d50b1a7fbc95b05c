#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/rules/ReplayFile.h"

namespace engine {
class Engine;
}

// What the battle controller notes while a match is played, so the match can be saved as a replay: an
// engine service, made by the program when it keeps replays (never while one is played back).
class ReplayRecorder {
  public:
    // The engine's recorder if one was made (nullptr otherwise): components never create it.
    static ReplayRecorder* Find(engine::Engine& engine);

    // The computer's logic plays the player's turns in this run.
    bool autoplay = false;

    void SoloStart(replay::Mode mode, uint64_t seed, const std::array<uint64_t, 4>& random_state,
                   const std::vector<HeroTypeSaveData>& roster);
    void Choice(const replay::Choice& choice);
    void Opponent(uint8_t rank, const std::string& name);
    void OnlineStart(uint64_t seed, uint8_t user_number, const std::vector<HeroTypeSaveData>& own,
                     const std::vector<HeroTypeSaveData>& enemies);
    void OnlineStep(history::Step step);

    // A match has been started since the last Take().
    bool recording() const { return recording_; }
    // The match so far; the recorder starts over.
    replay::Replay Take();

  private:
    bool recording_ = false;
    replay::Replay replay_;
    uint8_t opponent_rank_ = 0;
    std::string opponent_name_;
};
