/*
 * Stores match results and reports each as one line.
 */
#include "scenes/autoplay/MatchSession.h"

#include <cstdio>

void MatchSession::Finish(bool win, int rounds) {
    // Stored before reporting, because played() counts the results: the first match reads "match
    // 1".
    results.push_back({win, rounds});
    Report("match " + std::to_string(played()) + ": " + (win ? "win" : "loss") + " in " +
           std::to_string(rounds) + " rounds");
}

void MatchSession::Watched(int rounds) {
    // Kept as not won, yet it counts towards matches_wanted.
    results.push_back({false, rounds});
    Report("watched match " + std::to_string(played()) + ": " + std::to_string(rounds) + " rounds");
}

void MatchSession::Report(const std::string& line) const {
    if (report) {
        report(line);
    } else {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
}
