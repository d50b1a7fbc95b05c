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
    // The choices noted since the last call were made `seconds` into their turn.
    void TimeChoices(double seconds);
    void Opponent(uint8_t rank, const std::string& name);
    void OnlineStart(uint64_t seed, uint8_t user_number, const std::vector<HeroTypeSaveData>& own,
                     const std::vector<HeroTypeSaveData>& enemies);
    void OnlineStep(history::Step step);
    // A solo or story match left unfinished, after its battle had run `seconds` of frame time.
    void Left(double seconds);

    // A match has been started since the last Take().
    bool recording() const { return recording_; }
    // The match so far; the recorder starts over.
    replay::Replay Take();

  private:
    bool recording_ = false;
    replay::Replay replay_;
    size_t timed_choices_ = 0;
    uint8_t opponent_rank_ = 0;
    std::string opponent_name_;
};
