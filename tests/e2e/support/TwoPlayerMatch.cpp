/*
 * Turns the output of two finished games and the server's log into one agreed account of their
 * match. It first waits for each game and takes its single report, then looks up the match start
 * in the log, and last compares the two reports to name winner and loser. Where going on would
 * make no sense it returns at once; other failed checks are recorded and the function carries on.
 */
#include "support/TwoPlayerMatch.h"

#include <gtest/gtest.h>

namespace testing_support {

std::optional<TwoPlayerMatch> FinishMatch(const ServerProcess& server, AutoplayClient& first,
                                          AutoplayClient& second, std::chrono::milliseconds limit) {
    AutoplayClient* games[2] = {&first, &second};
    std::vector<MatchReport> reports[2];
    bool sound = true;
    for (int i = 0; i < 2; ++i) {
        BackgroundProgram& program = games[i]->program();
        // The limit is handed to each game anew, and the second wait begins only when the first
        // game has ended.
        const std::optional<int> exit = program.Wait(limit);
        if (!exit) {
            ADD_FAILURE() << "game " << i + 1 << " still runs after the limit:\n"
                          << program.Err() << "\nserver:\n"
                          << server.Log();
            return std::nullopt;
        }
        EXPECT_EQ(*exit, 0) << program.Err();
        EXPECT_EQ(FaultLines(program.Err()), std::vector<std::string>{});
        // A bad exit code is remembered instead of returning here, so the later checks can still
        // add their findings.
        sound = sound && *exit == 0;
        reports[i] = MatchReports(program.Out());
        if (reports[i].size() != 1) {
            ADD_FAILURE() << "game " << i + 1 << " reported " << reports[i].size() << " matches:\n"
                          << program.Out();
            return std::nullopt;
        }
    }
    const std::optional<MatchStartLine> start = FindMatchStart(server.Log());
    if (!start) {
        ADD_FAILURE() << "no match started:\n" << server.Log();
        return std::nullopt;
    }
    for (const AutoplayClient* game : games) {
        EXPECT_GT(start->SerialOf(game->name()), 0) << game->name() << " is not in the match:\n"
                                                    << server.Log();
        sound = sound && start->SerialOf(game->name()) > 0;
    }
    EXPECT_NE(reports[0][0].win, reports[1][0].win);
    EXPECT_EQ(reports[0][0].rounds, reports[1][0].rounds);
    if (!sound || reports[0][0].win == reports[1][0].win) return std::nullopt;

    TwoPlayerMatch match;
    match.start = *start;
    match.reports[0] = reports[0][0];
    match.reports[1] = reports[1][0];
    // The reports differ in win by now, so the first game's flag alone settles both names.
    match.winner = games[reports[0][0].win ? 0 : 1]->name();
    match.loser = games[reports[0][0].win ? 1 : 0]->name();
    return match;
}

}  // namespace testing_support
