/*
 * Checks the rank bar in the result window, from the points stored before the match's end to the
 * text left when the bar stops. ActiveWindow settles the match's points, and the bar then takes
 * its start, target and signed change from them. Frames drives the three-second movement, at 30
 * frames a second. The tests cover a plain gain, crossing a step either way, negative points and
 * friend matches, which change nothing.
 */
#include "net/RankExpPrint.h"

#include <gtest/gtest.h>

#include <string>

#include "base/numbers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/result_fixture.h"

namespace {

class RankExpPrintTest : public ::testing::Test, protected result_support::ResultFixture {
  protected:
    // A player outside the top ranks with `points`, then the end of a match.
    RankExpPrint& Finish(int points, bool victory) {
        data->SetRanking(50);
        data->SetRankPoint(points);
        data->SetEndGamePoint(-10);  // what the match start stored
        // The points must be in place before ActiveWindow, since the bar reads them when the
        // window opens.
        GameResultWindow& window = Window();
        window.ActiveWindow(victory);
        return *window.ResultWindow->GetComponentInChildren<RankExpPrint>();
    }
    static float Bar(const RankExpPrint& bar) { return bar.ExpSlider->value(); }
    static const std::string& Shown(const RankExpPrint& bar) { return bar.ExpText->text; }
};

TEST_F(RankExpPrintTest, AVictoryMovesTheBarForThreeSecondsAndEndsOnTheTarget) {
    // 230 points show as rank 2 with 30 of 100, so the bar starts at 0.30 and a victory's 25
    // points put the target at 0.55.
    RankExpPrint& bar = Finish(230, true);
    EXPECT_EQ(bar.RankText->text, "Rank 2");
    EXPECT_EQ(bar.RankImage->sprite, ImageManager::current->GetRankImage(2));
    EXPECT_FLOAT_EQ(Bar(bar), 0.30f);
    EXPECT_EQ(Shown(bar), "30p/100p");
    EXPECT_FLOAT_EQ(bar.TargetPos, 0.55f);
    EXPECT_EQ(bar.AddRankText->text, "+25p");

    float last = Bar(bar);
    for (int frame = 0; frame < 85; ++frame) {  // 2.83 s: still moving
        Frames(1);
        EXPECT_GT(Bar(bar), last) << frame;
        EXPECT_LT(Bar(bar), 0.55f) << frame;
        EXPECT_EQ(Shown(bar), std::to_string(base::RoundHalfEven(Bar(bar) * 100.0f)) + "p/100p") << frame;
        last = Bar(bar);
    }
    // This makes 95 frames, about 3.17 s, so the movement is over. The text jumps to the target
    // while the slider keeps its eased position, which is why the two are checked separately.
    Frames(10);
    EXPECT_EQ(Shown(bar), "55p/100p");
    const float stopped = Bar(bar);
    EXPECT_GT(stopped, 0.45f) << "eased most of the way";
    EXPECT_LT(stopped, 0.55f) << "but the slider is left where it got to";
    Frames(30);
    EXPECT_FLOAT_EQ(Bar(bar), stopped);
}

TEST_F(RankExpPrintTest, PassingTheStepEndsOnPromote) {
    RankExpPrint& bar = Finish(180, true);
    EXPECT_EQ(Shown(bar), "80p/100p");
    // 0.80 plus 0.25 passes the full bar. The target keeps the excess, 1.05, while the slider
    // itself stays at 1 or below.
    EXPECT_FLOAT_EQ(bar.TargetPos, 1.05f);
    Frames(60);
    EXPECT_NE(Shown(bar), "Promote!") << "only once the three seconds are up";
    Frames(40);
    EXPECT_EQ(Shown(bar), "Promote!");
    EXPECT_LE(Bar(bar), 1.0f);
}

TEST_F(RankExpPrintTest, FallingBelowTheStepShowsDemoteAtOnceAndTheBarStays) {
    RankExpPrint& bar = Finish(205, false);
    // 205 points start the bar at 0.05, and losing 10 gives a target below zero. That shows
    // Demote! before a frame has run, and the bar does not move.
    EXPECT_FLOAT_EQ(bar.TargetPos, -0.05f);
    EXPECT_EQ(Shown(bar), "Demote!");
    EXPECT_EQ(bar.AddRankText->text, "-10p");
    Frames(100);
    EXPECT_FLOAT_EQ(Bar(bar), 0.05f);
    EXPECT_EQ(Shown(bar), "Demote!");
}

TEST_F(RankExpPrintTest, NegativePointsStartTheBarAtZero) {
    RankExpPrint& bar = Finish(-30, true);
    EXPECT_FLOAT_EQ(Bar(bar), 0.0f);
    // The gain counts from the bar's start at zero, not from -30, which would have given a target
    // of -0.05.
    EXPECT_FLOAT_EQ(bar.TargetPos, 0.25f);
    Frames(100);
    EXPECT_EQ(Shown(bar), "25p/100p");
}

TEST_F(RankExpPrintTest, AFriendMatchWithNothingPendingLeavesTheBarStill) {
    data->SetRanking(50);
    data->SetRankPoint(140);
    // Finish is not used here because it would leave -10 pending and this test needs nothing
    // stored.
    data->ClearEndGamePoint();
    data->SetFriendCode(4321);
    GameResultWindow& window = Window();
    window.ActiveWindow(true);
    EXPECT_EQ(data->GetEndGamePoint(), 0) << "friend matches store no points";
    auto& bar = *window.ResultWindow->GetComponentInChildren<RankExpPrint>();
    EXPECT_EQ(bar.AddRankText->text, "0p");
    EXPECT_EQ(Shown(bar), "40p/100p");
    Frames(100);
    EXPECT_FLOAT_EQ(Bar(bar), 0.40f);
    EXPECT_EQ(Shown(bar), "40p/100p");
}

// The window shows the points of the match it closes, in the colour of a gain or a loss;
// a friend match is worth none, whatever an earlier match left pending.
TEST(RankExpPrintPoints, ThePointsShownAreThisMatchsInTheColourOfTheirSign) {
    struct Case {
        const char* what;
        int friend_code;
        bool victory;
        const char* points;
        engine::Vec4 colour;
        const char* progress;  // after the bar's three seconds
    };
    const Case cases[] = {
        {"a victory", 0, true, "+25p", RankExpPrint::kGainColour, "65p/100p"},
        {"a defeat", 0, false, "-10p", RankExpPrint::kLossColour, "30p/100p"},
        {"a friend match won after a solo match left -10 pending", 4321, true, "0p",
         RankExpPrint::kEvenColour, "40p/100p"},
        {"a friend match lost", 4321, false, "0p", RankExpPrint::kEvenColour, "40p/100p"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case keeps the friend code, points and window of one case out of
        // the next.
        result_support::ResultFixture fixture;
        fixture.data->SetRanking(50);
        fixture.data->SetRankPoint(140);
        fixture.data->SetEndGamePoint(-10);  // the start of this match, or of an earlier solo match
        fixture.data->SetFriendCode(c.friend_code);
        GameResultWindow& window = fixture.Window();
        window.ActiveWindow(c.victory);
        auto& bar = *window.ResultWindow->GetComponentInChildren<RankExpPrint>();
        EXPECT_EQ(bar.AddRankText->text, c.points);
        EXPECT_EQ(bar.AddRankText->color, c.colour);
        fixture.Frames(100);
        EXPECT_EQ(bar.ExpText->text, c.progress);
    }
    // If the two colours were equal, the checks above could not tell a gain from a loss.
    EXPECT_NE(RankExpPrint::kGainColour, RankExpPrint::kLossColour);
}

}  // namespace
