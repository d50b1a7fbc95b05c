/*
 * Collects the steps of one match and turns them into bytes, for storage or for someone joining
 * midway. The step builders fill in just the fields of their kind and leave the time unset,
 * because Sent stamps it. Sent also encodes what it appends, so the step list and its binary form
 * have to grow together. EncodedSoFar relies on that pairing, while Encode works on a copy and
 * encodes everything anew.
 */
#include "server/match/MatchHistoryLog.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <span>

#include "server/match/Match.h"
#include "server/match/MatchPackets.h"

namespace server {

MatchHistoryLog::MatchHistoryLog(const std::array<MatchSeat, 2>& seats, int64_t started_at_unix_ms,
                                 Clock::time_point started)
    : started_(started) {
    history_.started_at_unix_ms = started_at_unix_ms;
    for (size_t i = 0; i < seats.size(); ++i) {
        history::Seat& seat = history_.seats[i];
        seat.name = seats[i].name;
        seat.serial = seats[i].serial;
        seat.rank_image = seats[i].rank_image;
        seat.roster = seats[i].roster;
    }
}

// Entries take the form they have on the wire: player 0 is stored as user number 1, player 1 as 2.
history::Step MatchHistoryLog::ListStep(const TurnList& list) {
    history::Step step;
    step.kind = history::StepKind::TurnList;
    step.closing = list.closing;
    step.entries.reserve(list.entries.size());
    for (const TurnEntry& e : list.entries)
        step.entries.push_back(
            OnlineHeroData{UserNumber(e.player), static_cast<uint8_t>(ToInt(e.kind)), e.floor, e.sp});
    return step;
}

history::Step MatchHistoryLog::MoveStep(uint8_t skill, uint8_t board_player, uint8_t floor) {
    history::Step step;
    step.kind = history::StepKind::Move;
    step.skill = skill;
    step.board = board_player;
    step.floor = floor;
    return step;
}

history::Step MatchHistoryLog::BuyStep(uint8_t item) {
    history::Step step;
    step.kind = history::StepKind::Buy;
    step.item = item;
    return step;
}

history::Step MatchHistoryLog::ExitStep(uint8_t player) {
    history::Step step;
    step.kind = history::StepKind::Exit;
    step.player = player;
    return step;
}

// Whole milliseconds since the start, held within 32 bits: 1.5 s gives 1500, a time before the
// start gives 0, and anything past about 49.7 days stays at the maximum.
uint32_t MatchHistoryLog::Since(Clock::time_point at) const {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(at - started_).count();
    return static_cast<uint32_t>(std::clamp<int64_t>(ms, 0, std::numeric_limits<uint32_t>::max()));
}

void MatchHistoryLog::Sent(const std::vector<history::Step>& steps, Clock::time_point sent) {
    // With 10 steps already logged and 2 arriving, `first` is 10 and only those 2 are encoded
    // below.
    const std::size_t first = history_.steps.size();
    for (history::Step step : steps) {
        step.at_ms = Since(sent);
        history_.steps.push_back(std::move(step));
    }
    history::EncodeSteps(std::span(history_.steps).subspan(first), encoded_steps_);
}

std::string MatchHistoryLog::EncodedSoFar() const {
    return history::EncodeWithSteps(history_, static_cast<uint32_t>(history_.steps.size()), encoded_steps_);
}

std::string MatchHistoryLog::Encode(const std::vector<const std::vector<history::Step>*>& unsent,
                                    Clock::time_point now) const {
    history::MatchHistory complete = history_;
    // Keeps times from running backwards: if the last step left at 5000 and `now` gives 4990, the
    // unsent steps get 5000.
    const uint32_t at = std::max(Since(now), complete.steps.empty() ? 0u : complete.steps.back().at_ms);
    for (const auto* steps : unsent)
        for (history::Step step : *steps) {
            step.at_ms = at;
            complete.steps.push_back(std::move(step));
        }
    return history::Encode(complete);
}

}  // namespace server
