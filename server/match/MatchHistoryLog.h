#pragma once

#include <array>
#include <string>
#include <vector>

#include "battle/rules/MatchHistory.h"
#include "server/common/ServerTiming.h"
#include "server/match/TurnList.h"

namespace server {

struct MatchSeat;

// The history of one running match: the seats, then every step as it leaves for the players, stamped
// with the time it left. Steps still held back when the match is decided (they go out once its record
// is stored) are added with the time the match ended, so the stored history is complete.
class MatchHistoryLog {
  public:
    MatchHistoryLog(const std::array<MatchSeat, 2>& seats, int64_t started_at_unix_ms,
                    Clock::time_point started);

    static history::Step ListStep(const TurnList& list);
    static history::Step MoveStep(uint8_t skill, uint8_t board_player, uint8_t floor);
    static history::Step BuyStep(uint8_t item);
    static history::Step ExitStep(uint8_t player);

    void Sent(const std::vector<history::Step>& steps, Clock::time_point sent);
    // The history so far plus `unsent`, in that order, encoded for storage.
    std::string Encode(const std::vector<const std::vector<history::Step>*>& unsent,
                       Clock::time_point now) const;
    const history::MatchHistory& history() const { return history_; }
    // The history so far as history::Encode writes it: its steps are encoded once, as they are sent, so
    // this costs a copy of the bytes and no walk over the steps.
    std::string EncodedSoFar() const;

  private:
    uint32_t Since(Clock::time_point at) const;

    history::MatchHistory history_;
    // history_.steps in their binary form.
    std::string encoded_steps_;
    Clock::time_point started_;
};

}  // namespace server
