// Every match the game plays is kept as a replay in its profile, and `ninefold --replay FILE` plays it
// again: headless with --log it writes the match's battle log byte for byte, for solo and story matches
// (their draws and the player's choices) and for online ones (the history the device was sent).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "battle/rules/ReplayFile.h"
#include "common/VirtualDisplay.h"
#include "support/AutoplayClient.h"
#include "support/OnlineChecks.h"
#include "support/ServerProcess.h"
#include "support/process.h"

namespace testing_support {
namespace {

using namespace std::chrono_literals;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The profile's replays, oldest first.
std::vector<std::string> Replays(const std::string& profile) {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(profile + "/replays", error))
        files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// Plays each replay headless on a fresh profile and returns their battle logs, one after the other.
std::string ReplayedLogs(const std::vector<std::string>& files) {
    std::string logs;
    for (const std::string& file : files) {
        ScratchFolder folder;
        const std::string log = folder.path() + "/replayed.jsonl";
        const ProcessResult run = RunProgram(
            BuiltProgram("ninefold"),
            {"--headless", "--replay", file, "--log", log, "--profile", folder.path() + "/p"}, {}, 120.0);
        EXPECT_EQ(run.exit_code, 0) << file << "\n" << run.err;
        EXPECT_TRUE(Replays(folder.path() + "/p").empty()) << "a replay played back is not kept again";
        logs += ReadAll(log);
    }
    return logs;
}

// What a program in a window on `display` needs (the sanitizer's leak check stays off: the software
// renderer keeps memory to the end).
std::vector<std::string> WindowEnvironment(const VirtualDisplay& display) {
    return {display.displayEntry(), "LIBGL_ALWAYS_SOFTWARE=1", "ASAN_OPTIONS=detect_leaks=0"};
}

// The frame durations a replay kept, one entry a frame.
std::vector<float> KeptFrames(const std::string& file) {
    replay::Replay read;
    std::string error;
    EXPECT_TRUE(replay::Decode(ReadAll(file), read, error)) << file << ": " << error;
    std::vector<float> frames;
    for (const replay::FrameRun& run : read.frames)
        frames.insert(frames.end(), run.count, run.seconds);
    return frames;
}

// A window's frames follow the wall clock: they are of many lengths, few of them the headless step.
void ExpectUnevenFrames(const std::vector<float>& frames) {
    ASSERT_GT(frames.size(), 100u);
    const size_t fixed = static_cast<size_t>(std::count(frames.begin(), frames.end(), 1.0f / 30.0f));
    EXPECT_LT(fixed, frames.size() / 2);
    const auto [shortest, longest] = std::minmax_element(frames.begin(), frames.end());
    EXPECT_LT(*shortest, *longest);
}

size_t Count(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// Played to the end, or left before it: here by the run ending after so many frames, as when the window
// closes (the frame loop stops and the scene goes). A match left replays to where it was left, no further.
TEST(Replays, SoloAndStoryMatchesReplayToTheSameBattleLog) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        size_t matches;
        bool last_left;
    };
    // The second solo match starts where the first left the draws.
    const std::vector<Case> cases = {
        {"solo", {"--solo", "--autoplay", "--seed", "5", "--matches", "2"}, 2, false},
        {"story", {"--story", "--autoplay", "--seed", "9"}, 1, false},
        {"solo left, the computer choosing",
         {"--solo", "--autoplay", "--seed", "5", "--frames", "1500"},
         1,
         true},
        {"solo left, nobody choosing: the player's turns time out",
         {"--solo", "--seed", "3", "--frames", "4000"},
         1,
         true},
        {"story left", {"--story", "--autoplay", "--seed", "9", "--frames", "1200"}, 1, true},
        {"the second of two left",
         {"--solo", "--autoplay", "--seed", "5", "--matches", "2", "--frames", "6000"},
         2,
         true},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        const std::string log = folder.path() + "/battle.jsonl";
        const std::string profile = folder.path() + "/profile";
        std::vector<std::string> args = {"--headless", "--log", log, "--profile", profile};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProcessResult played = RunProgram(BuiltProgram("ninefold"), args, {}, 120.0);
        ASSERT_EQ(played.exit_code, 0) << c.name << "\n" << played.err;
        const std::vector<std::string> files = Replays(profile);
        ASSERT_EQ(files.size(), c.matches) << c.name;
        const std::string original = ReadAll(log);
        ASSERT_EQ(Count(original, "\"ev\":\"start\""), c.matches) << c.name;
        ASSERT_EQ(Count(original, "\"ev\":\"end\""), c.matches - (c.last_left ? 1 : 0)) << c.name;
        EXPECT_TRUE(ReplayedLogs(files) == original) << c.name;
    }
}

// In a window each frame lasts as long as the wall clock says (times --rate): the replay plays those very
// frames, headless and in a window, so that what is summed per frame (the heroes' SP) comes out the same.
TEST(Replays, ASoloMatchPlayedInAWindowReplaysToTheSameBattleLog) {
    VirtualDisplay display;
    ASSERT_TRUE(display.ok()) << display.error();
    ScratchFolder folder;
    const std::string log = folder.path() + "/battle.jsonl";
    const std::string profile = folder.path() + "/profile";
    const ProcessResult played = RunProgram(BuiltProgram("ninefold"),
                                            {"--solo", "--autoplay", "--seed", "3", "--matches", "1",
                                             "--rate", "16", "--log", log, "--profile", profile},
                                            WindowEnvironment(display), 240.0);
    ASSERT_EQ(played.exit_code, 0) << played.err;
    const std::vector<std::string> files = Replays(profile);
    ASSERT_EQ(files.size(), 1u);
    const std::vector<float> frames = KeptFrames(files.front());
    ExpectUnevenFrames(frames);
    const std::string original = ReadAll(log);
    ASSERT_EQ(Count(original, "\"ev\":\"end\""), 1u);
    EXPECT_TRUE(ReplayedLogs(files) == original);

    // Played back in a window too, one recorded frame to each drawn one, then ended by the frame count a
    // little past the match's last frame (a window's replay holds on at the end).
    const std::string again = folder.path() + "/in-window.jsonl";
    const ProcessResult replayed =
        RunProgram(BuiltProgram("ninefold"),
                   {"--replay", files.front(), "--frames", std::to_string(frames.size() + 60), "--log", again,
                    "--profile", folder.path() + "/again"},
                   WindowEnvironment(display), 240.0);
    ASSERT_EQ(replayed.exit_code, 0) << replayed.err;
    EXPECT_TRUE(ReadAll(again) == original);
}

TEST(Replays, AMissingOrDamagedFileIsRefusedWithTheReason) {
    ScratchFolder folder;
    const std::string damaged = folder.path() + "/damaged.nfreplay";
    {
        std::ofstream out(damaged, std::ios::binary);
        out << "NFRP\x01";  // cut inside its header
    }
    const std::string other = folder.path() + "/other.nfreplay";
    {
        std::ofstream out(other, std::ios::binary);
        out << "this is not a replay";
    }
    struct Case {
        std::string file;
        std::string reason;
    };
    for (const Case& c : std::vector<Case>{{folder.path() + "/none.nfreplay", "No such file"},
                                           {damaged, "the replay ends inside the header"},
                                           {other, "not a replay file"}}) {
        const ProcessResult run = RunProgram(
            BuiltProgram("ninefold"), {"--headless", "--replay", c.file, "--profile", folder.path() + "/p"});
        EXPECT_EQ(run.exit_code, 2) << c.file;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    }
}

TEST(Replays, BothSidesOfAnOnlineMatchReplayToTheirBattleLogs) {
    constexpr double kRate = 4.0;
    ServerProcess server({"--pace", RateArgument(kRate)});
    ASSERT_TRUE(server.started()) << server.Log();
    AutoplayClient a(OnlineSetup(server, "Alice", 1, kRate));
    AutoplayClient b(OnlineSetup(server, "Bob", 2, kRate));
    ASSERT_TRUE(a.program().Wait(150s)) << a.program().Err();
    ASSERT_TRUE(b.program().Wait(150s)) << b.program().Err();
    for (AutoplayClient* client : {&a, &b}) {
        const std::vector<std::string> files = Replays(client->folder() + "/profile");
        ASSERT_EQ(files.size(), 1u) << client->program().Err();
        const std::string original = client->BattleLogText();
        ASSERT_NE(original.find("\"ev\":\"end\""), std::string::npos);
        EXPECT_TRUE(ReplayedLogs(files) == original) << client->program().Err();
    }
}

// One side played in a window, the other headless: the window's side replays its own frames.
TEST(Replays, TheSideOfAnOnlineMatchPlayedInAWindowReplaysToItsBattleLog) {
    VirtualDisplay display;
    ASSERT_TRUE(display.ok()) << display.error();
    constexpr double kRate = 4.0;
    ServerProcess server({"--pace", RateArgument(kRate)});
    ASSERT_TRUE(server.started()) << server.Log();
    AutoplaySetup window = OnlineSetup(server, "Alice", 1, kRate);
    window.headless = false;
    window.env = WindowEnvironment(display);
    AutoplayClient a(window);
    AutoplayClient b(OnlineSetup(server, "Bob", 2, kRate));
    ASSERT_TRUE(a.program().Wait(200s)) << a.program().Err();
    ASSERT_TRUE(b.program().Wait(200s)) << b.program().Err();
    const std::vector<std::string> files = Replays(a.folder() + "/profile");
    ASSERT_EQ(files.size(), 1u) << a.program().Err();
    ExpectUnevenFrames(KeptFrames(files.front()));
    const std::string original = a.BattleLogText();
    ASSERT_NE(original.find("\"ev\":\"end\""), std::string::npos);
    EXPECT_TRUE(ReplayedLogs(files) == original) << a.program().Err();
}

}  // namespace
}  // namespace testing_support
