#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/rules/BattleTypes.h"

// Everything an online match server sent to the players of one match, in order: enough to rebuild the
// battle on any device, since both devices play the same deterministic battle from the same steps.
// Stored by the match server when the match ends and carried inside online replay files.
namespace history {

// One player as the match knew it. The player's user number on the wire is its index + 1.
struct Seat {
    std::string name;
    int32_t serial = 0;
    uint8_t rank_image = 0;
    std::vector<HeroTypeSaveData> roster;

    friend bool operator==(const Seat&, const Seat&) = default;
};

enum class StepKind : uint8_t {
    TurnList = 1,  // every hero in play with its SP, in turn order
    Move = 2,      // an echoed skill and floor
    Buy = 3,       // an echoed purchase for the acting hero
    Exit = 4,      // a player left: the other wins
};

struct Step {
    StepKind kind = StepKind::TurnList;
    // Milliseconds since the match began when the server sent it.
    uint32_t at_ms = 0;
    // TurnList: entries as on the wire (user numbers 1 and 2) and the closing byte.
    std::vector<OnlineHeroData> entries;
    uint8_t closing = 0;
    // Move: the skill slot, whose board it aims at (player 0 or 1) and the centre floor.
    uint8_t skill = 0;
    uint8_t board = 0;
    uint8_t floor = 0;
    // Buy: the item index.
    uint8_t item = 0;
    // Exit: the player (0 or 1) who left.
    uint8_t player = 0;

    friend bool operator==(const Step&, const Step&) = default;
};

struct MatchHistory {
    int64_t started_at_unix_ms = 0;
    std::array<Seat, 2> seats;
    std::vector<Step> steps;

    friend bool operator==(const MatchHistory&, const MatchHistory&) = default;
};

// The user number a player's heroes carry in turn lists (player 0 or 1).
constexpr uint8_t UserNumberOf(uint8_t player) {
    return static_cast<uint8_t>(player + 1);
}

// The board byte of an echoed move as the device of `seat` reads it: 0 is its own board.
constexpr uint8_t BoardAsSeenBy(uint8_t board, uint8_t seat) {
    return board == seat ? 0 : 1;
}

// The compact binary form (little-endian, a version in its header).
std::string Encode(const MatchHistory& history);
// Appends `steps` to `out` as Encode writes them, so that a growing history is encoded once, step by
// step.
void EncodeSteps(std::span<const Step> steps, std::string& out);
// What Encode writes for `head` (its steps left out) followed by `count` steps that EncodeSteps wrote
// into `encoded_steps`.
std::string EncodeWithSteps(const MatchHistory& head, uint32_t count, std::string_view encoded_steps);

// Reads the binary form back. Outside input: every length and value is checked; on failure `error` says
// what is wrong and where, and `history` is left unchanged.
bool Decode(std::string_view bytes, MatchHistory& history, std::string& error);

}  // namespace history
