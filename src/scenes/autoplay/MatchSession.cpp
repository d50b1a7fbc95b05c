/*
 * Stores each result and writes its line to the report callback, or to stdout when none is set.
 */
#include "scenes/autoplay/MatchSession.h"

#include <cstdio>

void MatchSession::Finish(bool win, int rounds) {
    // Added before the line is built, so the first match is numbered 1.
    results.push_back({win, rounds});
    const std::string line = "match " + std::to_string(played()) + ": " + (win ? "win" : "loss") + " in " +
                             std::to_string(rounds) + " rounds";
    if (report) {
        report(line);
    } else {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
}
