#pragma once

#include <cstdint>

namespace server {

// Rank points of a ranked match.
constexpr int32_t kWinPoints = 25;
constexpr int32_t kLossPoints = -10;

// The shortest time real play needs from one result of a player to the next one it reports itself, in
// milliseconds. A win needs a whole match played out; a defeat can be a match left as soon as it began.
struct ResultPacing {
    int64_t win_ms = 0;
    int64_t loss_ms = 0;
};

// What becomes of a result a player reports for itself (END_GAME_REQ).
enum class ReportOutcome {
    Recorded,  // a solo or story result: its points are added
    Absorbed,  // already counted: a refereed match's report, or a report sent again: nothing changes
    TooSoon,   // more results than play since the last one allows: refused
};

const char* ReportOutcomeName(ReportOutcome outcome);

// `resent`: the report names the result the player's last counted report named (the game sends it
// again when the answer to it was lost). `referee_pending`: the points of the player's last refereed
// match not yet reported by its game (0 for none). `since_last_ms`: time since the player's last
// counted result, or since it registered.
ReportOutcome DecideReport(int32_t points, bool resent, int32_t referee_pending, int64_t since_last_ms,
                           const ResultPacing& pacing);

// Points a refereed match moves for one of its two seats; 0 when it moves none (a friend match, no
// winner, a seat without a serial, or one serial in both seats).
int32_t RefereedPoints(bool friendly, int winner, const int32_t (&serial)[2], int seat);

}  // namespace server
