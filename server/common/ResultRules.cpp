#include "server/common/ResultRules.h"

namespace server {

const char* ReportOutcomeName(ReportOutcome outcome) {
    switch (outcome) {
        case ReportOutcome::Recorded:
            return "recorded";
        case ReportOutcome::Absorbed:
            return "counted already";
        case ReportOutcome::TooSoon:
            return "too soon after the last result";
    }
    return "unknown";
}

ReportOutcome DecideReport(int32_t points, bool resent, int32_t referee_pending, int64_t since_last_ms,
                           const ResultPacing& pacing) {
    if (resent) return ReportOutcome::Absorbed;
    // The game keeps one pending result: the report that follows a refereed match is that match's.
    // A different value means the game's pending points were overwritten by a later solo match.
    if (referee_pending != 0 && referee_pending == points) return ReportOutcome::Absorbed;
    const int64_t needed = points > 0 ? pacing.win_ms : pacing.loss_ms;
    return since_last_ms >= needed ? ReportOutcome::Recorded : ReportOutcome::TooSoon;
}

int32_t RefereedPoints(bool friendly, int winner, const int32_t (&serial)[2], int seat) {
    if (friendly || winner < 0 || winner > 1 || seat < 0 || seat > 1) return 0;
    if (serial[0] <= 0 || serial[1] <= 0 || serial[0] == serial[1]) return 0;
    return seat == winner ? kWinPoints : kLossPoints;
}

}  // namespace server
