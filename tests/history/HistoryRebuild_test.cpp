// A battle rebuilt from a prefix of its history, then played on, is the battle a device that played it
// all has: the same battle log line for line and the same state at the end.
#include <gtest/gtest.h>

#include <sstream>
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

// Everything the battle holds that the rest of the match depends on.
std::string State(BattleScene& device) {
    MainBattleManager& battle = device.battle();
    BattleLog::Json state{{"gold", device.data().GetGold()},
                          {"round", battle.GetTurnCount()},
                          {"over", battle.GetEndCheck()},
                          {"acting", battle.GetPlayingHero() ? BattleLog::Snapshot(*battle.GetPlayingHero())
                                                             : BattleLog::Json()}};
    for (HeroActor* hero : battle.GetHeroList())
        state["order"].push_back(BattleLog::Snapshot(*hero));
    return state.dump();
}

// Where two logs part: empty when they are the same.
std::string FirstDifference(const std::vector<std::string>& got, const std::vector<std::string>& want) {
    for (size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
        const std::string a = i < got.size() ? got[i] : "(none)";
        const std::string b = i < want.size() ? want[i] : "(none)";
        if (a != b) return "line " + std::to_string(i + 1) + ":\n  rebuilt: " + a + "\n  live:    " + b;
    }
    return {};
}

// A device on `seat`: the first `rebuilt` steps handed over at once and carried out as fast as the
// frames run, then the rest the way the network hands them on, one a frame once the last is taken.
struct Played {
    std::vector<std::string> log;
    std::string end_state;
};

Played Play(const history::MatchHistory& h, uint8_t seat, size_t rebuilt) {
    SceneOptions options;
    options.online = true;
    const testing_support::TempFolder logs;
    options.log_file = (logs.Path() / "battle.jsonl").string();
    Played played;
    {
        BattleScene device(options);
        device.Frames(1);
        HistoryPlayback playback(h, seat);
        playback.Start(device.battle());
        EXPECT_GE(RebuildBattle(device.engine, playback, rebuilt, kMaxFrames), 0) << "prefix " << rebuilt;
        for (int frame = 0;
             frame < kMaxFrames && !(playback.finished() && HistoryPlayback::Settled(device.battle()));
             ++frame) {
            if (device.battle().GetHeldOnlineSteps() == 0)
                playback.FeedUpTo(device.battle(), playback.fed() + 1);
            device.Frames(1);
        }
        EXPECT_TRUE(playback.finished());
        played.end_state = State(device);
    }
    played.log = history_support::FileLines(options.log_file);
    return played;
}

TEST(HistoryRebuild, EveryPrefixRebuiltThenPlayedOnGivesTheLiveBattle) {
    struct Recorded {
        const char* name;
        server::Roster first;
        server::Roster second;
        uint64_t seed;
        uint8_t seat;
    };
    const std::vector<Recorded> matches = {
        {"archers and a cleric",
         {{H::UNDEAD_ARCHER, 0}, {H::HUMAN_CLERIC, 4}},
         {{H::HUMAN_ARCHER, 1}, {H::ORC_SHAMAN, 3}},
         3,
         0},
        {"buffs and summons",
         {{H::ORC_WIZARD, 2}, {H::DWARF_ENGINEER, 7}},
         {{H::UNDEAD_NECRO, 5}, {H::ORC_GLADIATOR, 0}},
         11,
         1},
    };
    for (const Recorded& recorded : matches) {
        const history::MatchHistory h =
            history_support::RecordMatch(recorded.first, recorded.second, recorded.seed);
        ASSERT_GT(h.steps.size(), 4u) << recorded.name;
        {
            const uint8_t seat = recorded.seat;
            const Played live = Play(h, seat, 0);
            ASSERT_FALSE(live.log.empty()) << recorded.name;
            // The live device saw the match to its end.
            EXPECT_NE(live.log.back().find("\"ev\":\"end\""), std::string::npos) << recorded.name;
            for (size_t prefix = 1; prefix <= h.steps.size(); ++prefix) {
                // A move's own turn list always comes with it.
                if (h.steps[prefix - 1].kind == history::StepKind::Move) continue;
                const Played rebuilt = Play(h, seat, prefix);
                EXPECT_EQ(FirstDifference(rebuilt.log, live.log), "")
                    << recorded.name << ", seat " << int{seat} << ", prefix " << prefix;
                EXPECT_EQ(rebuilt.end_state, live.end_state)
                    << recorded.name << ", seat " << int{seat} << ", prefix " << prefix;
            }
        }
    }
}

}  // namespace
