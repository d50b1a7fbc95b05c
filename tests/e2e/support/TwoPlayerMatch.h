#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "support/AutoplayClient.h"
#include "support/OnlineChecks.h"

namespace testing_support {

// What two games that the server paired saw of their one match.
struct TwoPlayerMatch {
    MatchStartLine start;
    MatchReport reports[2];  // of the first and the second game
    std::string winner;
    std::string loser;
};

// Waits for both games to end within `limit` and checks what any online match between them must show:
// both exit with 0 and no sanitizer finding, the server's log pairs them in one match with a serial
// each, and each game reports one match, one won and one lost after the same number of rounds. Nothing
// (after a failure is added) when any of that does not hold.
std::optional<TwoPlayerMatch> FinishMatch(const ServerProcess& server, AutoplayClient& first,
                                          AutoplayClient& second, std::chrono::milliseconds limit);

}  // namespace testing_support
