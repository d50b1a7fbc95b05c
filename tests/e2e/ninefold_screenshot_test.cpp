// `ninefold --screenshot` under a virtual display with Mesa's software renderer: a
// solo match that plays itself, pictured at a turn start, while a skill is aimed,
// as a strike lands and with the result window. Each picture is checked for what
// must be in it, region by region, not pixel by pixel.
//
// The times belong to seed 26 with a fresh profile in English: the player's first
// turn starts at 1.03 s, its skill is aimed from 1.53 s to 1.63 s, the strike lands
// at 2.5 s and the match ends at 73.4 s. A change to the match's pace moves them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/Picture.h"
#include "common/VirtualDisplay.h"
#include "support/ServerProcess.h"
#include "support/process.h"

namespace {

using engine::Vec3;
using testing_support::Picture;

struct Region {
    int x0, y0, x1, y1;  // pixels from the top left, x1 and y1 excluded
};

int Count(const Picture& p, Region r, const std::function<bool(Vec3)>& match) {
    int n = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            n += match(p.At(x, y)) ? 1 : 0;
    return n;
}

// Light text on the dark panels.
bool TextInk(Vec3 c) {
    return c.r > 170.0f && c.g > 170.0f && c.b > 170.0f;
}
// A floor tile that is not marked: a lit neutral grey, unlike the ground around it.
bool FloorGrey(Vec3 c) {
    const float high = std::max({c.r, c.g, c.b});
    const float low = std::min({c.r, c.g, c.b});
    return high - low <= 20.0f && high >= 50.0f && high <= 170.0f;
}
// A floor lit as choosable.
bool FloorLit(Vec3 c) {
    return c.b > 150.0f && c.b > c.r + 60.0f;
}
bool Yellow(Vec3 c) {
    return c.r > 190.0f && c.g > 150.0f && c.b < 110.0f;
}
bool Red(Vec3 c) {
    return c.r > 150.0f && c.r > c.g + 70.0f && c.r > c.b + 70.0f;
}
bool Blue(Vec3 c) {
    return c.b > 150.0f && c.b > c.r + 70.0f;
}

const Region kHeroPanel{125, 530, 400, 630};
const Region kSkillBar{420, 600, 880, 710};
const Region kSkillLabels{420, 688, 880, 708};
const Region kTurnTimer{500, 8, 780, 80};
const Region kEnemyBoardFront{650, 430, 1090, 495};
const Region kWholeScreen{0, 0, 1280, 720};

class ScreenshotTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { display_ = std::make_unique<testing_support::VirtualDisplay>(); }
    static void TearDownTestSuite() { display_.reset(); }

    Picture Shot(const std::string& after) {
        if (!display_->ok()) {
            ADD_FAILURE() << display_->error();
            return {};
        }
        const std::string file = folder_.path() + "/battle-" + after + ".png";
        auto r = testing_support::RunProgram(
            testing_support::BuiltProgram("ninefold"),
            {"--screenshot", file, "--after", after, "--seed", "26", "--lang", "en"},
            {display_->displayEntry(), "LIBGL_ALWAYS_SOFTWARE=1", "SDL_AUDIODRIVER=dummy",
             "NINEFOLD_PROFILE=" + folder_.path() + "/profile-" + after,
             // The GL driver and D-Bus keep allocations past exit that the game cannot free.
             "ASAN_OPTIONS=detect_leaks=0"},
            240.0);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        Picture p = Picture::Load(file);
        EXPECT_EQ(p.width, 1280);
        EXPECT_EQ(p.height, 720);
        return p;
    }
    // Far from one flat colour: the scene and the HUD are drawn.
    static void ExpectDrawn(const Picture& p) {
        ASSERT_FALSE(p.empty());
        const Vec3 corner = p.At(0, 0);
        const int differing = Count(p, kWholeScreen, [&](Vec3 c) { return glm::length(c - corner) > 40.0f; });
        EXPECT_GT(differing, 20000);
        EXPECT_GT(Count(p, kHeroPanel, TextInk), 150) << "the acting hero's panel has its numbers";
    }

    static inline std::unique_ptr<testing_support::VirtualDisplay> display_;
    testing_support::ScratchFolder folder_;  // this folder's own (support/ServerProcess.h)
};

TEST_F(ScreenshotTest, TurnStartShowsTheSkillBarAndTheTimer) {
    const Picture p = Shot("1.3");
    ExpectDrawn(p);
    EXPECT_GT(Count(p, kSkillLabels, TextInk), 150) << "skill names under the buttons";
    EXPECT_GT(Count(p, kTurnTimer, Red), 3000) << "the player's turn timer";
    EXPECT_LT(Count(p, kEnemyBoardFront, FloorGrey), 100) << "the boards show only while a skill is aimed";
}

TEST_F(ScreenshotTest, AimingLightsTheFloorsOfTheTargetBoard) {
    const Picture p = Shot("1.6");
    ExpectDrawn(p);
    EXPECT_GT(Count(p, kEnemyBoardFront, FloorGrey), 3000) << "the enemy board's front row";
    EXPECT_GT(Count(p, {640, 380, 1100, 495}, FloorLit), 1000) << "the aimed-at floor lit";
    EXPECT_GT(Count(p, kSkillBar, Yellow), 150) << "the chosen skill's button framed";
}

TEST_F(ScreenshotTest, AStrikeShowsItsDamageWhileTheTimerIsAway) {
    const Picture p = Shot("2.6");
    ExpectDrawn(p);
    EXPECT_LT(Count(p, kTurnTimer, [](Vec3 c) { return Red(c) || Blue(c); }), 100)
        << "no turn timer while the hero acts";
    EXPECT_GT(Count(p, {730, 395, 850, 455}, [](Vec3 c) { return c.g > 150.0f && c.b > 150.0f; }), 40)
        << "the floating damage number";
}

TEST_F(ScreenshotTest, TheResultWindowClosesTheMatch) {
    const Picture p = Shot("75");
    ExpectDrawn(p);
    EXPECT_GT(Count(p, {500, 50, 780, 110}, Yellow), 800) << "the outcome title";
    EXPECT_GT(Count(p, {93, 118, 633, 148}, Red), 8000) << "the player's team header";
    EXPECT_GT(Count(p, {647, 118, 1187, 148}, Blue), 8000) << "the opponent's team header";
    EXPECT_GT(Count(p, {93, 150, 633, 490}, TextInk), 1500) << "the heroes' damage figures";
}

// A window opened with --open, through the start screen into the lobby: the roster
// with its picker of seventeen kinds and the card of a hero.
TEST_F(ScreenshotTest, OpenShowsTheRosterWithThePickerAndAHerosCard) {
    if (!display_->ok()) GTEST_FAIL() << display_->error();
    const std::string file = folder_.path() + "/picker.png";
    auto r = testing_support::RunProgram(
        testing_support::BuiltProgram("ninefold"),
        {"--screenshot", file, "--open", "picker", "--name", "Ari", "--after", "3", "--lang", "en"},
        {display_->displayEntry(), "LIBGL_ALWAYS_SOFTWARE=1", "SDL_AUDIODRIVER=dummy",
         "NINEFOLD_PROFILE=" + folder_.path() + "/profile-picker", "ASAN_OPTIONS=detect_leaks=0"},
        240.0);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const Picture p = Picture::Load(file);
    ASSERT_FALSE(p.empty());
    EXPECT_GT(Count(p, {660, 100, 900, 680}, TextInk), 3000) << "seventeen names in the picker";
    EXPECT_GT(Count(p, {920, 200, 1210, 240}, Yellow), 200) << "the hero's name in gold on its card";
    EXPECT_GT(Count(p, {920, 400, 1210, 590}, TextInk), 600) << "its four skills";
}

// The window's failures, each in one line.
TEST(NinefoldWindow, FailuresSayWhatToDo) {
    const std::string ninefold = testing_support::BuiltProgram("ninefold");
    auto r = testing_support::RunProgram(ninefold, {"--solo"}, {"DISPLAY=", "WAYLAND_DISPLAY="}, 30.0);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;

    r = testing_support::RunProgram(ninefold, {"--headless", "--screenshot", "x.png"}, {}, 30.0);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;

    testing_support::VirtualDisplay display;
    ASSERT_TRUE(display.ok()) << display.error();
    testing_support::ScratchFolder folder;
    const std::vector<std::string> env = {display.displayEntry(), "LIBGL_ALWAYS_SOFTWARE=1",
                                          "NINEFOLD_PROFILE=" + folder.path(), "ASAN_OPTIONS=detect_leaks=0"};
    r = testing_support::RunProgram(
        ninefold, {"--screenshot", folder.path() + "/no/such/folder/x.png", "--after", "0"}, env, 60.0);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;

    r = testing_support::RunProgram(
        ninefold, {"--screenshot", folder.path() + "/x.png", "--scene", "9.Nowhere"}, env, 60.0);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("9.Nowhere"), std::string::npos) << r.err;
}

}  // namespace
