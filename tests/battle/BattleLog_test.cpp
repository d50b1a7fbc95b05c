// The battle log of real headless matches: every line is a JSON object with the fields
// of docs/battle-log.md, and a seeded run writes the same bytes every time.
#include "heroes/BattleLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/MainBattleManager.h"
#include "common/TempFolder.h"
#include "heroes/HeroActor.h"
#include "scenes/autoplay/MatchSession.h"
#include "support/battle_scene.h"

namespace {

using battle_support::BattleScene;
using battle_support::SceneOptions;
using battle_support::Skill;
using battle_support::Team;
using Json = nlohmann::json;
constexpr TeamIndex T1 = TeamIndex::TEAM1;
constexpr TeamIndex T2 = TeamIndex::TEAM2;

// A quick match: the player's archer one-shots the necromancer with its plain shot.
const Team kShortMatch = {
    {HEROTYPE::UNDEAD_ARCHER, T1, 1}, {HEROTYPE::UNDEAD_NECRO, T2, 1}, {HEROTYPE::CREEP_MELEE, T1, 4}};

// Parses the log one line at a time and keeps the file order. A line that does not parse is
// reported and adds nothing to the result, so later positions move up by one.
std::vector<Json> Lines(const std::string& bytes) {
    std::vector<Json> lines;
    std::istringstream in(bytes);
    std::string line;
    while (std::getline(in, line)) {
        EXPECT_NO_THROW(lines.push_back(Json::parse(line))) << line;
        // The empty check comes first because back() has nothing to return when the very first
        // line failed to parse.
        EXPECT_TRUE(lines.empty() || lines.back().is_object()) << line;
    }
    return lines;
}

// Collecting the keys in a set makes comparisons independent of field order, and an equality check
// then catches a missing field as well as an extra one.
std::set<std::string> Keys(const Json& object) {
    std::set<std::string> keys;
    for (const auto& [key, value] : object.items())
        keys.insert(key);
    return keys;
}

// The ASSERT macros return from this helper only. The caller goes on to its next hero or field
// after a fatal failure here.
void ExpectHero(const Json& h) {
    ASSERT_TRUE(h.is_object()) << h;
    EXPECT_EQ(Keys(h), (std::set<std::string>{"team", "pos", "kind", "hp", "maxhp", "sp", "buffs", "items"}))
        << h;
    EXPECT_TRUE(h["team"] == 0 || h["team"] == 1) << h;
    // Positions are floor indices on a board of nine, so 0 to 8.
    EXPECT_GE(h["pos"].get<int>(), 0);
    EXPECT_LE(h["pos"].get<int>(), 8);
    // 1 to 17 is the range of real heroes: NONE is 0 and END is 18, and neither may appear in the
    // log.
    EXPECT_GE(h["kind"].get<int>(), 1);
    EXPECT_LE(h["kind"].get<int>(), 17);
    EXPECT_TRUE(h["hp"].is_number() && h["maxhp"].is_number() && h["sp"].is_number()) << h;
    ASSERT_TRUE(h["buffs"].is_array());
    // A buff is logged as a plain array of three values, not as an object with named fields.
    for (const Json& b : h["buffs"])
        EXPECT_TRUE(b.is_array() && b.size() == 3) << b;
    ASSERT_TRUE(h["items"].is_array());
    EXPECT_LE(h["items"].size(), 4u);
}

void ExpectHeroes(const Json& list) {
    ASSERT_TRUE(list.is_array());
    for (const Json& h : list)
        ExpectHero(h);
}

// The fields each event carries, as the document lists them.
const std::map<std::string, std::set<std::string>> kFields = {
    {"start", {"ev", "mode", "seed", "heroes"}},
    {"turn", {"ev", "round", "team", "pos", "kind", "gold", "heroes"}},
    {"tick", {"ev", "team", "pos", "kind", "buff", "amount", "hp"}},
    {"buy", {"ev", "team", "pos", "item", "ok", "gold"}},
    {"choose", {"ev", "team", "pos", "kind", "slot", "board", "floor", "map", "targets"}},
    {"hit", {"ev", "slot", "attacker", "target", "amount", "hp"}},
    {"death", {"ev", "team", "pos", "kind"}},
    {"timeout", {"ev", "team", "pos"}},
    {"end", {"ev", "win", "round"}},
};

// Checks every line against the document; returns how many lines of each event there were.
std::map<std::string, int> CheckLines(const std::vector<Json>& lines) {
    // Only events found in kFields are counted. A line without a usable event name, or with an
    // unlisted one, is recorded as a failure and skipped, so one bad line does not stop the check
    // of the rest.
    std::map<std::string, int> seen;
    for (const Json& line : lines) {
        // Adds the whole log line to any failure reported in this pass, including those raised
        // inside ExpectHero, which knows nothing of the line it came from.
        SCOPED_TRACE(line.dump());
        if (!line.contains("ev") || !line["ev"].is_string()) {
            ADD_FAILURE() << "no event name";
            continue;
        }
        const std::string ev = line["ev"];
        const auto fields = kFields.find(ev);
        if (fields == kFields.end()) {
            ADD_FAILURE() << "an event the document does not list";
            continue;
        }
        ++seen[ev];
        EXPECT_EQ(Keys(line), fields->second);
        if (ev == "start") {
            EXPECT_TRUE(line["mode"] == "solo" || line["mode"] == "story" || line["mode"] == "online");
            ExpectHeroes(line["heroes"]);
        } else if (ev == "turn") {
            ExpectHeroes(line["heroes"]);
        } else if (ev == "choose") {
            // The map has one entry for each of the nine floors.
            EXPECT_TRUE(line["map"].is_array() && line["map"].size() == 9u);
            EXPECT_TRUE(line["targets"].is_array());
            for (const Json& t : line["targets"])
                EXPECT_EQ(Keys(t), (std::set<std::string>{"team", "pos"}));
        } else if (ev == "hit") {
            ExpectHero(line["attacker"]);
            ExpectHero(line["target"]);
        } else if (ev == "buy" || ev == "end") {
            // Both events carry one yes-or-no field under a different name: "ok" for a purchase
            // and "win" for the end of a match.
            EXPECT_TRUE(line[ev == "buy" ? "ok" : "win"].is_boolean());
        }
    }
    return seen;
}

// Autoplayed matches to their end; the log's bytes.
std::string PlayLogged(SceneOptions o, std::vector<MatchSession::Result>* results = nullptr) {
    testing_support::TempFolder folder;
    const std::string file = (folder / "battle.jsonl").string();
    {
        o.autoplay = true;
        o.runner = true;
        o.log_file = file;
        BattleScene s(o);
        for (int frame = 0; frame < 10000 * o.matches && !s.engine.quitRequested(); ++frame)
            s.engine.RunFrame();
        EXPECT_TRUE(s.engine.quitRequested()) << "the matches did not finish";
        if (results) *results = s.engine.Service<MatchSession>().results;
    }
    return testing_support::ReadFileBytes(file);
}

// Two autoplayed matches on fixed teams; the log's bytes.
std::string PlayTwo(uint64_t seed, std::vector<MatchSession::Result>* results = nullptr) {
    SceneOptions o;
    o.teams = kShortMatch;
    o.matches = 2;
    o.seed = seed;
    return PlayLogged(o, results);
}

TEST(BattleLogReplay, TheSameSeedWritesTheSameBytesAndAnotherSeedAnotherMatch) {
    std::vector<MatchSession::Result> results;
    const std::string first = PlayTwo(5, &results);
    const std::string again = PlayTwo(5);
    const std::string other = PlayTwo(6);
    // Fatal, because the loop below indexes this list by match number.
    ASSERT_EQ(results.size(), 2u);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);

    const std::vector<Json> lines = Lines(first);
    const std::map<std::string, int> seen = CheckLines(lines);
    // at() throws when the event never occurred, so a missing start or end fails the test here
    // too.
    EXPECT_EQ(seen.at("start"), 2);
    EXPECT_EQ(seen.at("end"), 2);
    for (const char* ev : {"turn", "choose", "hit", "death", "buy"})
        EXPECT_GT(seen.count(ev), 0u) << ev;

    // Each match opens with its heroes in turn order and closes with its result.
    int match = 0;
    // The match number grows only on an end line, so results are paired with matches in the order
    // in which they finished.
    for (const Json& line : lines) {
        if (line["ev"] == "start") {
            EXPECT_EQ(line["seed"], 5);
            EXPECT_EQ(line["mode"], "solo");
            // The sizes must agree before the heroes are compared index by index with kShortMatch.
            // The comparison also fixes the order: the log has to list them as the team table
            // does.
            ASSERT_EQ(line["heroes"].size(), kShortMatch.size());
            for (size_t i = 0; i < kShortMatch.size(); ++i) {
                EXPECT_EQ(line["heroes"][i]["kind"], ToInt(kShortMatch[i].kind));
                EXPECT_EQ(line["heroes"][i]["pos"], kShortMatch[i].floor);
                EXPECT_EQ(line["heroes"][i]["sp"], 0);
            }
        }
        if (line["ev"] == "end") {
            // Keeps the index below within the two results if the log holds more end lines than
            // expected.
            ASSERT_LT(match, 2);
            EXPECT_EQ(line["win"], results[static_cast<size_t>(match)].win);
            EXPECT_EQ(line["round"], results[static_cast<size_t>(match)].rounds);
            ++match;
        }
    }
    EXPECT_EQ(lines.front()["ev"], "start");
    EXPECT_EQ(lines.back()["ev"], "end");
    // Nothing of a match happens after its end: the next line starts the next match.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i]["ev"] == "end") {
            // Since i counts from zero, i + 1 is the one-based number of the end line in the file.
            EXPECT_EQ(lines[i + 1]["ev"], "start") << "line " << i + 1;
        }
    }
}

// The headless program leaves out what only draws (displays turned and sized to the
// camera, posed models, floating texts following their heroes); a usual random match
// must play out to the same byte as when all of it is done, as in a window.
TEST(BattleLogReplay, LeavingOutWhatOnlyDrawsChangesNoByte) {
    SceneOptions o;
    o.seed = 3;
    const std::string drawn = PlayLogged(o);
    o.skip_draw_only_work = true;
    const std::string undrawn = PlayLogged(o);
    ASSERT_FALSE(drawn.empty());
    EXPECT_GT(std::count(drawn.begin(), drawn.end(), '\n'), 50) << "too short a match to tell";
    EXPECT_EQ(drawn, undrawn);
}

TEST(BattleLogLines, TicksTimeOutsAndPurchasesCarryTheirFields) {
    testing_support::TempFolder folder;
    const std::string file = (folder / "battle.jsonl").string();
    {
        SceneOptions o;
        o.teams = {{HEROTYPE::HUMAN_WARRIOR, T1, 1}, {HEROTYPE::ORC_WARRIOR, T2, 1}};
        o.log_file = file;
        BattleScene s(o);
        // One frame runs before the hero is looked up and changed.
        s.Frames(1);
        HeroActor* hero = s.Hero(T1, 1);
        // Lowered to 50 so that the heal of 4 has room to work, which gives the 54 expected in the
        // tick line.
        BattleScene::SetHp(*hero, 50);
        hero->AddBuff(HEROBUFF::HEAL, 3, 4);
        s.StartTurnOf(T1, 1);  // the turn update heals 4
        // The purchase has to come after the turn has started, since the gold expected below
        // includes the 1 paid for the turn.
        EXPECT_TRUE(s.battle().BuyItem(2));
        s.battle().TurnEnd();  // as the timer does when it runs out
    }
    const std::vector<Json> lines = Lines(testing_support::ReadFileBytes(file));
    const std::map<std::string, int> seen = CheckLines(lines);
    // count() on a map is 0 or 1, so this asks that the event occurred at all, not that it
    // occurred exactly once.
    for (const char* ev : {"start", "tick", "turn", "buy", "timeout"})
        EXPECT_EQ(seen.count(ev), 1u) << ev;
    for (const Json& line : lines) {
        // 50 plus 4 is 54, so the logged hp is the value after the buff has been applied.
        if (line["ev"] == "tick") {
            EXPECT_EQ(line["buff"], ToInt(HEROBUFF::HEAL));
            EXPECT_EQ(line["amount"], 4);
            EXPECT_EQ(line["hp"], 54);
        }
        if (line["ev"] == "buy") {
            EXPECT_EQ(line["item"], 2);
            EXPECT_EQ(line["ok"], true);
            EXPECT_EQ(line["gold"], 2);  // 3 at the start, 1 for the turn, 2 paid
        }
        // A timeout names the hero whose turn ran out, here TEAM1 (0) on floor 1.
        if (line["ev"] == "timeout") {
            EXPECT_EQ(line["team"], 0);
            EXPECT_EQ(line["pos"], 1);
        }
        // Gold is 3 at the start plus 1 for the turn, and the purchase of 2 comes later, so this
        // line still shows 4. The round counter starts at zero.
        if (line["ev"] == "turn") {
            EXPECT_EQ(line["gold"], 4);
            EXPECT_EQ(line["round"], 0);
        }
    }
}

}  // namespace
