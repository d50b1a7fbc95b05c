// The profile's replay folder: one file per match, the newest fifty kept, files read back with checks.
#include "shell/ReplayFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/TempFolder.h"

namespace {

replay::Replay At(int64_t ms) {
    replay::Replay r;
    r.started_at_unix_ms = ms;
    r.roster = {{HEROTYPE::HUMAN_ARCHER, 2}};
    return r;
}

TEST(ReplayFolder, KeepsTheNewestFiftyAndListsThemNewestFirst) {
    testing_support::TempFolder profile;
    std::string error;
    // Saved out of order: age is when the match began, not when it was saved.
    for (int i = 0; i < 53; ++i) {
        const int64_t ms = 1000 + ((i * 37) % 53) * 1000;
        ASSERT_FALSE(replays::Save(profile.Path(), At(ms), error).empty()) << error;
    }
    // Two matches begun in the same millisecond are both kept.
    ASSERT_FALSE(replays::Save(profile.Path(), At(53000), error).empty()) << error;
    const auto files = replays::List(profile.Path());
    ASSERT_EQ(files.size(), replays::kKeep);
    replay::Replay newest;
    ASSERT_TRUE(replays::Load(files.front(), newest, error)) << error;
    EXPECT_EQ(newest.started_at_unix_ms, 53000);
    replay::Replay oldest;
    ASSERT_TRUE(replays::Load(files.back(), oldest, error)) << error;
    EXPECT_EQ(oldest.started_at_unix_ms, 5000);
    EXPECT_EQ(oldest.roster, At(0).roster);
}

TEST(ReplayFolder, ADamagedFileIsNamedInTheError) {
    testing_support::TempFolder profile;
    const auto file = profile.Path() / "cut.nfreplay";
    std::ofstream(file, std::ios::binary) << "NFRP";
    replay::Replay r;
    std::string error;
    EXPECT_FALSE(replays::Load(file, r, error));
    EXPECT_NE(error.find("cut.nfreplay"), std::string::npos) << error;
    EXPECT_NE(error.find("ends inside the header"), std::string::npos) << error;
    EXPECT_FALSE(replays::Load(profile.Path() / "none.nfreplay", r, error));
    EXPECT_NE(error.find("none.nfreplay"), std::string::npos) << error;
}

}  // namespace
