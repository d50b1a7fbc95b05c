#pragma once

#include <cstdint>
#include <vector>

#include "battle/rules/BattleTypes.h"

namespace server {

// Closing byte of a turn list: 0 after an action or at the start, 3 when the acting hero's turn ran
// out (the clients end that turn first).
constexpr uint8_t kClosingNormal = 0;
constexpr uint8_t kClosingTimeOut = 3;

// One entry of a turn list: which player's hero (0 or 1 here; the wire carries the user number), its
// kind, its floor and its new SP.
struct TurnEntry {
    uint8_t player = 0;
    HEROTYPE kind = HEROTYPE::NONE;
    uint8_t floor = 0;
    int16_t sp = 0;

    friend bool operator==(const TurnEntry&, const TurnEntry&) = default;
};

// The heroes in play in turn order, with their SP; the first of them acts once its SP is 100 or more.
struct TurnList {
    std::vector<TurnEntry> entries;
    uint8_t closing = kClosingNormal;

    friend bool operator==(const TurnList&, const TurnList&) = default;
};

}  // namespace server
