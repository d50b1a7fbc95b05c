#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/rules/BattleTypes.h"
#include "battle/rules/MatchHistory.h"

// A played match kept so that it can be played again exactly: a solo or story match as the gameplay
// draws' state at its start, the player's roster and every choice the player made; an online match as
// the history its device received. Written when a match ends, read back from a file (outside input).
namespace replay {

enum class Mode : uint8_t {
    Solo = 1,
    Story = 2,
    Online = 3,
};

// One thing the player did on one of its turns (the turn counter at the time).
struct Choice {
    enum class Kind : uint8_t { Move = 1, Buy = 2 };
    Kind kind = Kind::Move;
    uint32_t turn = 0;
    uint8_t slot = 0;   // Move: skill slot
    uint8_t board = 0;  // Move: 0 the player's own board, 1 the opponent's
    uint8_t floor = 0;  // Move: centre floor
    uint8_t item = 0;   // Buy
    // How far into its turn the player made it, in seconds of frame time (0 in files from before
    // these times were kept: made as the turn begins).
    double after_seconds = 0;

    friend bool operator==(const Choice&, const Choice&) = default;
};

// Frames in a row that lasted the same time: the frame durations a battle saw, run-length encoded.
struct FrameRun {
    float seconds = 0;
    uint16_t count = 0;

    friend bool operator==(const FrameRun&, const FrameRun&) = default;
};

// A file holds at most this many runs and frames (both far above any match: a day at 240 frames a
// second, every frame of its own length).
constexpr uint32_t kMaxFrameRuns = 2'000'000;
constexpr uint64_t kMaxFrames = 24ull * 3600 * 240;
// The longest frame a file may hold: a slow frame at the fastest game rate is far below it.
constexpr float kMaxFrameSeconds = 3600.0f;

// Appends a frame of `seconds` to `runs`. False, with `runs` unchanged, when it would pass a limit.
bool AddFrame(std::vector<FrameRun>& runs, uint64_t& frames, float seconds);

struct Replay {
    Mode mode = Mode::Solo;
    // The program's seed (the battle log names it) and when the match began.
    uint64_t seed = 0;
    int64_t started_at_unix_ms = 0;
    // Solo and story.
    std::array<uint64_t, 4> random_state{};
    bool autoplay = false;  // the computer's logic played the player's turns
    std::vector<HeroTypeSaveData> roster;
    std::vector<Choice> choices;
    // The player left the match (or closed the game) after its battle had run this many seconds of frame
    // time; none when it was played to its end, or in a file from before leaves were kept.
    std::optional<double> left_after_seconds;
    // Online: the seat this device had and everything it was sent.
    uint8_t seat = 0;
    history::MatchHistory history;
    // The duration of every frame the battle ran, from its first to where it ended or was left, so that
    // a replay plays the same frames. None in files from before they were kept (or when a match passed
    // the limits): such a replay steps at the program's own pace.
    std::vector<FrameRun> frames;

    friend bool operator==(const Replay&, const Replay&) = default;
};

std::string Encode(const Replay& replay);
// Every count and value is checked; on failure `error` says what is wrong and where, `replay` unchanged.
bool Decode(std::string_view bytes, Replay& replay, std::string& error);

}  // namespace replay
