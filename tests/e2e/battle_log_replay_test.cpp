// The game program's headless solo run with its battle log, run as a balance script runs
// it: the same seed and a fresh profile give the same log byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ServerProcess.h"
#include "support/process.h"

namespace {

using testing_support::BuiltProgram;
using testing_support::RunProgram;
using testing_support::ScratchFolder;

// Binary mode keeps line ends untouched for the byte comparison. A file that cannot be opened
// reads as an empty string, which the tests reject for their first run.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Played {
    testing_support::ProcessResult process;
    std::string log;
};

// Each call has its own scratch folder for log and profile, so nothing one run saves can reach the
// next. The log is read into the result while the folder is still in scope, and the caller needs
// no file afterwards.
Played Play(const std::string& seed, const std::vector<std::string>& more) {
    ScratchFolder folder;
    const std::string log = folder.path() + "/battle.jsonl";
    Played run;
    std::vector<std::string> args = {"--headless", "--solo",    "--autoplay",
                                     "--seed",     seed,        "--log",
                                     log,          "--profile", folder.path() + "/profile"};
    // The caller's flags, such as the match or frame limit, follow the fixed ones.
    args.insert(args.end(), more.begin(), more.end());
    run.process = RunProgram(BuiltProgram("ninefold"), args, {}, 120.0);
    run.log = ReadAll(log);
    return run;
}

TEST(BattleLogReplay, TheSameSeedWritesTheSameLogAndTheLogTellsTheResults) {
    const Played first = Play("7", {"--matches", "2"});
    const Played again = Play("7", {"--matches", "2"});
    // The process checks come first, so a run that hung or crashed is reported as that and not as
    // a difference between logs.
    ASSERT_FALSE(first.process.timed_out);
    ASSERT_EQ(first.process.exit_code, 0) << first.process.err;
    ASSERT_EQ(again.process.exit_code, 0) << again.process.err;
    ASSERT_FALSE(first.log.empty());
    EXPECT_EQ(first.log, again.log);
    EXPECT_EQ(first.process.out, again.process.out);

    // The program's report ("match N: win/loss in R rounds") matches the log's end lines.
    std::vector<std::string> ends;
    int starts = 0;
    std::istringstream lines(first.log);
    std::string line;
    while (std::getline(lines, line)) {
        nlohmann::json event;
        // Every line must be a complete JSON value by itself; a blank line would fail here too.
        ASSERT_NO_THROW(event = nlohmann::json::parse(line)) << line;
        ASSERT_TRUE(event.contains("ev")) << line;
        if (event["ev"] == "start") {
            ++starts;
            EXPECT_EQ(event["seed"], 7);
            EXPECT_EQ(event["mode"], "solo");
        }
        // Rebuilds the report's wording from the event, numbering by the ends seen so far: a first
        // end with win true and round 5 becomes "match 1: win in 5 rounds".
        if (event["ev"] == "end")
            ends.push_back("match " + std::to_string(ends.size() + 1) + ": " +
                           (event["win"].get<bool>() ? "win" : "loss") + " in " +
                           std::to_string(event["round"].get<int>()) + " rounds");
    }
    EXPECT_EQ(starts, 2);
    ASSERT_EQ(ends.size(), 2u);
    // A substring search, so the program may print other text around its results.
    for (const std::string& end : ends)
        EXPECT_NE(first.process.out.find(end), std::string::npos) << end << "\n" << first.process.out;
}

TEST(BattleLogReplay, AnotherSeedPlaysAnotherMatch) {
    // The first seconds of a match are enough to tell two draws apart.
    const Played one = Play("7", {"--frames", "300"});
    const Played other = Play("8", {"--frames", "300"});
    // Both runs must finish properly, or a crash could pass for a different match.
    ASSERT_EQ(one.process.exit_code, 0) << one.process.err;
    ASSERT_EQ(other.process.exit_code, 0) << other.process.err;
    ASSERT_FALSE(one.log.empty());
    EXPECT_NE(one.log, other.log);
}

}  // namespace
