#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What a headless run is asked to do and what it has done so far: the number of
// matches to play, and one line per finished match. An engine service, so it lives
// across scene loads.
struct MatchSession {
    int matches_wanted = 1;
    struct Result {
        bool win = false;
        int rounds = 0;
    };
    std::vector<Result> results;
    // Where the one-line reports go (stdout by default).
    std::function<void(const std::string&)> report;

    int played() const { return static_cast<int>(results.size()); }
    bool done() const { return played() >= matches_wanted; }
    // Records a finished match and reports "match N: win in R rounds".
    void Finish(bool win, int rounds);
    // Records a match watched to its end and reports "watched match N: R rounds".
    void Watched(int rounds);

  private:
    void Report(const std::string& line) const;
};
