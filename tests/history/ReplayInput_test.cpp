// A viewer works a replay's screen as the player worked the match: clicks on the skill bar, on the
// floors of both boards, on the shop's button, its offers and its refresh, on the item slots, and the
// keys the battle scene reads. Only the recorded choices play: the battle log, the gold and the results
// in the profile come out as a replay nobody touched leaves them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/FloorManager.h"
#include "battle/MainBattleManager.h"
#include "battle/ShopItem.h"
#include "common/TempFolder.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "heroes/BattleLog.h"
#include "heroes/HeroActor.h"
#include "hud/SelectHeroSkillUI.h"
#include "hud/UsingSkillicon.h"
#include "profile/PlayDataManager.h"
#include "scenes/BattleScene.h"
#include "scenes/replay/ReplayLaunch.h"
#include "support/PersonsPace.h"
#include "support/RecordedMatch.h"

namespace {

using history_support::kPaceFrames;

// What a replay leaves behind: its battle log and what the profile keeps of the match.
struct Outcome {
    std::string log;
    int gold = 0;
    std::vector<int> results;
    // Frames the viewer acted in while the player's hero was waiting for its choice.
    int pokes_on_choosing_turns = 0;
    // Frames the shop stood open: a replay's purchases are made without it.
    int shop_open_frames = 0;
    // Frames run, and whether the replay ended the program (a solo one where its player left).
    int frames = 0;
    bool quit = false;
};

std::vector<int> Results(engine::Engine& engine) {
    std::vector<int> values;
    for (const char* key : {"EndGamePt", "EndGameId", "WinCount", "Total", "RankPoint", "Ranking"})
        values.push_back(engine.Service<engine::Preferences>().secure().GetInt(key, -7));
    return values;
}

engine::Vec2 Centre(engine::Engine& engine, const std::string& name) {
    engine::GameObject* object = engine.scene().Find(name);
    EXPECT_NE(object, nullptr) << name;
    const auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->screenRect().center() : engine::Vec2(0.0f);
}

// The first line where two logs part, for the failure's message.
std::string FirstDifference(const std::string& a, const std::string& b) {
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    const size_t start = a.rfind('\n', at == 0 ? 0 : at - 1);
    const size_t from = start == std::string::npos ? 0 : start + 1;
    return "\n  expected: " + a.substr(from, a.find('\n', from) - from) +
           "\n  got:      " + b.substr(from, b.find('\n', from) - from);
}

// A click aimed at the match. The replay's own controls work, so a click on them (a floor the camera has
// brought under them) is left out.
void ClickAt(engine::Engine& engine, engine::Vec2 at) {
    engine::GameObject* controls = engine.scene().Find("ReplayControls");
    if (controls && controls->GetComponent<engine::RectTransform>()->screenRect().Contains(at)) return;
    engine.input().QueueClick(at);
}

// One frame's worth of a viewer's input: the i-th time round the list.
using Poke = std::function<void(engine::Engine&, int round)>;

Poke ClickOn(std::string name) {
    return [name](engine::Engine& engine, int) { ClickAt(engine, Centre(engine, name)); };
}
Poke ClickOnNumbered(std::string stem, int count) {
    return [stem, count](engine::Engine& engine, int round) {
        ClickAt(engine, Centre(engine, stem + std::to_string(round % count)));
    };
}
// The skill bar's button of a slot where it stands, or its middle while the bar has none.
Poke ClickSkill(int offset) {
    return [offset](engine::Engine& engine, int round) {
        const SelectHeroSkillUI* bar = SelectHeroSkillUI::current.get();
        const size_t slot = static_cast<size_t>((round + offset) % 4);
        if (bar && slot < bar->SkillbtnList.size() && bar->SkillbtnList[slot]) {
            const auto* rect = bar->SkillbtnList[slot]->gameObject().GetComponent<engine::RectTransform>();
            ClickAt(engine, rect->screenRect().center());
            return;
        }
        ClickAt(engine, Centre(engine, "SelectHeroSkillUI"));
    };
}
Poke ClickFloor(TeamIndex board, int offset) {
    return [board, offset](engine::Engine& engine, int round) {
        const FloorManager* floors = MainBattleManager::current->m_FloorManager.get();
        ClickAt(engine, floors->GetFloorScreenPoint(board, (round + offset) % 9));
    };
}
Poke Press(engine::Key key) {
    return [key](engine::Engine& engine, int) {
        engine.input().QueueKey(key, true);
        engine.input().QueueKey(key, false);
    };
}

// Plays `saved` headless for at most `max_frames` frames; with `viewer`, one of its pokes goes in before
// every frame, round after round.
Outcome Replay(const std::filesystem::path& folder, const std::shared_ptr<const replay::Replay>& saved,
               int max_frames, const std::vector<Poke>& viewer) {
    const std::filesystem::path log = folder / "replayed.jsonl";
    Outcome out;
    std::filesystem::create_directories(folder);
    {
        engine::Engine engine(history_support::PaceConfig(folder / "profile"));
        EXPECT_TRUE(engine.Service<BattleLog>().Open(log.string()));
        PrepareReplay(engine, saved);
        history_support::RegisterBattle(engine);
        engine.scenes().LoadImmediately(kBattleSceneName);
        const std::vector<int> before = Results(engine);
        for (; out.frames < max_frames && !engine.quitRequested(); ++out.frames) {
            MainBattleManager* battle = MainBattleManager::current.get();
            if (!viewer.empty() && battle && !battle->GetHeroList().empty()) {
                const auto frame = static_cast<size_t>(out.frames);
                viewer[frame % viewer.size()](engine, static_cast<int>(frame / viewer.size()));
                const HeroActor* acting = battle->GetPlayingHero();
                if (acting && acting->GetTeam() == TeamIndex::TEAM1 && battle->GetTargeting() &&
                    !battle->GetUsingSkillData())
                    ++out.pokes_on_choosing_turns;
            }
            engine.RunFrame();
            if (battle && battle->ShopWindow && battle->ShopWindow->gameObject().activeSelf())
                ++out.shop_open_frames;
        }
        out.quit = engine.quitRequested();
        out.gold = PlayDataManager::current ? PlayDataManager::current->GetGold() : -1;
        out.results = Results(engine);
        EXPECT_EQ(out.results, before) << "a replay keeps no result";
        engine.Service<BattleLog>().Close();
    }
    out.log = testing_support::ReadFileBytes(log);
    return out;
}

struct Case {
    const char* name;
    std::shared_ptr<const replay::Replay> saved;
    int max_frames;
};

TEST(ReplayInput, AViewersClicksAndKeysLeaveTheReplayAsItWasPlayed) {
    testing_support::TempFolder folder;
    // A solo match its player left (the replay ends there), and an online one seen from the first seat.
    const std::shared_ptr<const replay::Replay> solo =
        history_support::PlayAndLeave(folder.Path() / "played", folder.Path() / "played.jsonl");
    ASSERT_NE(solo, nullptr);
    auto online = std::make_shared<replay::Replay>();
    online->mode = replay::Mode::Online;
    online->history =
        history_support::RecordMatch({{HEROTYPE::HUMAN_WARRIOR, 1}, {HEROTYPE::ORC_WIZARD, 4}},
                                     {{HEROTYPE::ORC_WARRIOR, 1}, {HEROTYPE::UNDEAD_ARCHER, 6}}, 3);
    const std::vector<Case> cases = {{"solo", solo, 3 * kPaceFrames}, {"online", online, kPaceFrames}};

    // A skill and then a floor, each way round the boards, between the shop, the slots and the keys.
    const std::vector<Poke> viewer = {
        ClickSkill(0),
        ClickFloor(TeamIndex::TEAM2, 0),
        ClickSkill(1),
        ClickFloor(TeamIndex::TEAM1, 4),
        ClickOn("BuyBtn"),
        ClickOnNumbered("ShopItemSlot", 5),
        ClickOn("RefreshBtn"),
        ClickOnNumbered("ItemSlot", 4),
        ClickSkill(2),
        ClickFloor(TeamIndex::TEAM2, 5),
        Press(engine::Key::Return),
        Press(engine::Key::Tab),
        Press(engine::Key::Left),
        Press(engine::Key::Escape),  // opens the options window
        Press(engine::Key::Escape),  // and closes it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome untouched = Replay(folder / c.name / "untouched", c.saved, c.max_frames, {});
        const Outcome worked = Replay(folder / c.name / "worked", c.saved, c.max_frames, viewer);
        ASSERT_FALSE(untouched.log.empty());
        EXPECT_GE(worked.pokes_on_choosing_turns, 40) << "the viewer acted while the player's hero chose";
        EXPECT_EQ(worked.shop_open_frames, 0);
        EXPECT_TRUE(worked.log == untouched.log)
            << "the viewer's input reached the battle:" << FirstDifference(untouched.log, worked.log);
        EXPECT_EQ(worked.frames, untouched.frames);
        EXPECT_EQ(worked.quit, untouched.quit);
        EXPECT_EQ(worked.gold, untouched.gold);
        EXPECT_EQ(worked.results, untouched.results);
    }
}

}  // namespace
