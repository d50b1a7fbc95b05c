// The opponent's leaving is the last step the server sends a device. It can arrive while the action
// of the move before it still plays out; the win it brings must wait for that action, so that the
// battle log of the match ends on its end and holds every strike before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/HistoryPlayback.h"
#include "battle/support/battle_scene.h"
#include "profile/PlayDataManager.h"
#include "support/FileLines.h"
#include "support/RecordedMatch.h"

namespace {

using battle_support::BattleScene;
using battle_support::SceneOptions;
using H = HEROTYPE;

constexpr int kMaxFrames = 60 * 30 * 20;
// Long enough for any action's last strike after the match has ended.
constexpr int kFramesAfterEnd = 60 * 10;

bool Is(const std::string& line, const char* event) {
    return line.find(std::string(R"("ev":")") + event + '"') != std::string::npos;
}

long Hits(const std::vector<std::string>& log) {
    return std::ranges::count_if(log, [](const std::string& line) { return Is(line, "hit"); });
}

// A device on `seat` rebuilt up to the last move, then handed that move with its turn list and,
// `later` frames after, whatever follows; played until it settles or ends, then on.
std::vector<std::string> Play(const history::MatchHistory& h, uint8_t seat, size_t last_move, int later) {
    SceneOptions options;
    options.online = true;
    const testing_support::TempFolder logs;
    options.log_file = (logs.Path() / "battle.jsonl").string();
    {
        BattleScene device(options);
        device.Frames(1);
        HistoryPlayback playback(h, seat);
        playback.Start(device.battle());
        EXPECT_GE(RebuildBattle(device.engine, playback, last_move, kMaxFrames), 0);
        playback.FeedUpTo(device.battle(), last_move + 2);
        device.Frames(later);
        playback.FeedUpTo(device.battle(), h.steps.size());
        EXPECT_GT(device.FramesUntil(
                      [&] {
                          return device.battle().GetEndCheck() ||
                                 (device.battle().GetHeldOnlineSteps() == 0 &&
                                  HistoryPlayback::Settled(device.battle()));
                      },
                      kMaxFrames),
                  0);
        device.Frames(kFramesAfterEnd);
    }
    return history_support::FileLines(options.log_file);
}

TEST(OpponentExit, TheWinIsLoggedAfterTheActionUnderWayHasPlayedOut) {
    const history::MatchHistory recorded = history_support::RecordMatch(
        {{H::UNDEAD_ARCHER, 0}, {H::HUMAN_CLERIC, 4}}, {{H::HUMAN_ARCHER, 1}, {H::ORC_SHAMAN, 3}}, 3, 4);
    // The match as it stood when the last move's list went out.
    size_t last_move = recorded.steps.size();
    for (size_t i = 0; i + 1 < recorded.steps.size(); ++i)
        if (recorded.steps[i].kind == history::StepKind::Move &&
            recorded.steps[i + 1].kind == history::StepKind::TurnList)
            last_move = i;
    ASSERT_LT(last_move, recorded.steps.size());
    history::MatchHistory running = recorded;
    running.steps.resize(last_move + 2);

    // The last move is one seat's own and the other's opponent's: both sides see the other leave,
    // with the move's action just begun, its strikes on their way, or over.
    for (uint8_t seat = 0; seat < 2; ++seat) {
        const std::vector<std::string> stayed = Play(running, seat, last_move, 0);
        ASSERT_GT(Hits(stayed), 0) << "seat " << int{seat};
        history::MatchHistory left = running;
        history::Step exit;
        exit.kind = history::StepKind::Exit;
        exit.player = static_cast<uint8_t>(1 - seat);
        exit.at_ms = running.steps.back().at_ms;
        left.steps.push_back(exit);

        for (const int later : {0, 15, 30, 45, 90}) {
            SCOPED_TRACE("seat " + std::to_string(seat) + ", the exit " + std::to_string(later) +
                         " frames after the move");
            const std::vector<std::string> won = Play(left, seat, last_move, later);
            ASSERT_FALSE(won.empty());
            EXPECT_TRUE(Is(won.back(), "end")) << won.back();
            EXPECT_NE(won.back().find(R"("win":true)"), std::string::npos) << won.back();
            EXPECT_EQ(Hits(won), Hits(stayed));
            // Up to its end the log is the one of the device that saw nobody leave.
            const auto before_end = static_cast<std::ptrdiff_t>(won.size() - 1);
            ASSERT_LE(won.size() - 1, stayed.size());
            EXPECT_TRUE(std::equal(won.begin(), won.begin() + before_end, stayed.begin()));
        }
    }
}

}  // namespace
