// The battle controller on the real battle scene, headless: the solo turn loop, the end
// of a match, skill choice and targets, the computer's choice and the shop.
#include "battle/MainBattleManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/FloorManager.h"
#include "battle/ShopItem.h"
#include "battle/ShopItemSlot.h"
#include "battle/rules/FloorTypeList.h"
#include "content/texts/OpponentNames.h"
#include "engine/anim/Animator.h"
#include "engine/core/game_object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes/HeroActor.h"
#include "heroes/HeroWorldUI.h"
#include "heroes/WorldDamageText.h"
#include "hud/BattleStarttingUI.h"
#include "hud/SelectHeroSkillUI.h"
#include "hud/UsingSkillicon.h"
#include "support/battle_scene.h"

namespace {

using battle_support::BattleScene;
using battle_support::SceneOptions;
using battle_support::Skill;
using battle_support::Team;
constexpr TeamIndex T1 = TeamIndex::TEAM1;
constexpr TeamIndex T2 = TeamIndex::TEAM2;

// The fixed seed makes the draws of a match repeatable. Tests that depend on particular draws pass
// their own seed instead of relying on the default.
SceneOptions Solo(Team teams, uint64_t seed = 7) {
    SceneOptions o;
    o.teams = std::move(teams);
    o.seed = seed;
    return o;
}

std::vector<float> SpOf(const std::vector<HeroActor*>& heroes) {
    std::vector<float> sp;
    for (const HeroActor* h : heroes)
        sp.push_back(h->GetSp());
    return sp;
}

// Counts each time its object is shown or hidden.
class ShowChanges : public engine::Component {
  public:
    // The counter is held by reference so that several of these components can share one. It then
    // gives the total over all watched displays.
    explicit ShowChanges(int& changes) : changes_(changes) {}
    void OnEnable() override { ++changes_; }
    void OnDisable() override { ++changes_; }

  private:
    int& changes_;
};

// Runs frames until the acting hero's action is over (nobody acts); the frames run.
int FinishAction(BattleScene& s, int max_frames = 300) {
    // It stops with nobody acting, before the next hero has begun; a caller that wants the next
    // turn runs one more frame. Callers check for a result above 0. The default limit is ten
    // seconds of frames.
    return s.FramesUntil([&] { return s.battle().GetPlayingHero() == nullptr; }, max_frames);
}

// --- Turn loop ---------------------------------------------------------------

const Team kTen = {{HEROTYPE::HUMAN_WARRIOR, T1, 1}, {HEROTYPE::HUMAN_CLERIC, T1, 0},
                   {HEROTYPE::ORC_WARRIOR, T1, 2},   {HEROTYPE::DWARF_ARCHER, T1, 4},
                   {HEROTYPE::UNDEAD_NECRO, T1, 7},  {HEROTYPE::ORC_SCOUT, T2, 1},
                   {HEROTYPE::ORC_WIZARD, T2, 0},    {HEROTYPE::HUMAN_ARCHER, T2, 2},
                   {HEROTYPE::CREEP_MELEE, T2, 4},   {HEROTYPE::DWARF_WARRIOR, T2, 8}};

TEST(TurnLoop, TenHeroesFillTogetherThenActInOrderWithoutGaugeTimeBetween) {
    BattleScene s(Solo(kTen));
    float expected = 0.0f;
    int acted_at = -1;
    float sp_when_ready = 0.0f;
    for (int frame = 1; frame <= 40 && acted_at < 0; ++frame) {
        // Read before the frame runs, because a hero acts in the frame after the one that filled
        // its gauge. Reading it later would expect the turn one frame too early.
        const bool ready_before = expected >= 100.0f;
        s.Frames(1);
        const std::vector<HeroActor*> heroes = s.battle().GetHeroList();
        ASSERT_EQ(heroes.size(), 10u);
        if (s.battle().GetPlayingHero()) {
            acted_at = frame;
            sp_when_ready = expected;
            EXPECT_TRUE(ready_before) << "a hero acted before the gauges reached 100";
            break;
        }
        EXPECT_FALSE(ready_before) << "every hero was ready, yet nobody acted at frame " << frame;
        // Adds up the same float steps as the gauges do, so the sums carry the same rounding and
        // can be compared exactly. Each step is about 3.33 SP.
        expected += s.engine.time().delta_time * 100.0f;
        for (const HeroActor* h : heroes)
            EXPECT_EQ(h->GetSp(), expected) << "frame " << frame;
    }
    ASSERT_GT(acted_at, 0);
    // The gauges passed 100 in the frame before: 30 steps of 1/30 s give 100, give or
    // take the rounding of the sum.
    EXPECT_NEAR(sp_when_ready, 100.0f, 3.4f);
    EXPECT_GE(sp_when_ready, 100.0f);
    // All ten gauges are equal, so SP cannot decide who begins. The order of the list does, and
    // the warrior was entered first.
    HeroActor* first = s.Hero(T1, 1);
    ASSERT_EQ(s.battle().GetPlayingHero(), first);
    EXPECT_EQ(s.battle().TurnText->text, "");

    // The first acts (a Move to a free floor), and the next in order follows at once.
    std::vector<HeroActor*> others;
    for (HeroActor* h : s.battle().GetHeroList())
        if (h != first) others.push_back(h);
    const std::vector<float> before = SpOf(others);
    // Skill 0 is the Move. It hurts nobody, so the SP of the others can be compared before and
    // after without side effects from a strike.
    s.battle().OnSkillClick(Skill(HEROTYPE::HUMAN_WARRIOR, 0));
    s.battle().SelectFloor(5);
    ASSERT_FALSE(s.battle().GetTargeting());
    ASSERT_GT(FinishAction(s), 0);
    EXPECT_EQ(SpOf(others), before);
    EXPECT_EQ(s.battle().GetTurnCount(), 1);
    EXPECT_EQ(s.battle().TurnText->text, "1 Round");
    s.Frames(1);
    EXPECT_EQ(s.battle().GetPlayingHero(), s.Hero(T1, 0)) << "the cleric was second in order";
    EXPECT_EQ(SpOf(others), before) << "no gauge time passed between the two turns";
    // The Move costs 30 and nothing flows back in the meantime: from about 100 the warrior drops
    // to about 70. A turn that times out costs 100 instead.
    EXPECT_FLOAT_EQ(first->GetSp(), sp_when_ready - 30.0f);
}

// The round counter speaks the device's language; a seeded random match draws the same
// heroes, floors and turn order whatever the language, and its opponent gets a name of it.
TEST(TurnLoop, TheRoundCounterAndTheOpponentsNameComeInTheDevicesLanguage) {
    struct Case {
        const char* language;
        const char* round;
    };
    std::vector<std::string> orders;
    for (const Case& c : {Case{"en", "1 Round"}, Case{"ko", "1 라운드"}, Case{"de", "Runde 1"},
                          Case{"fr", "Manche 1"}, Case{"ja", "ラウンド 1"}, Case{"zh_TW", "第 1 回合"}}) {
        SCOPED_TRACE(c.language);
        SceneOptions options;
        // No teams are given, so heroes, floors and turn order are drawn. The same seed in each
        // language must lead to the same draws, although the opponent's name is picked from a
        // different table.
        options.seed = 11;
        options.language = c.language;
        BattleScene s(options);
        s.Frames(1);
        std::string order;
        for (const HeroActor* h : s.battle().GetHeroList())
            order += std::to_string(ToInt(h->GetTeam())) + "/" + std::to_string(ToInt(h->GetHeroType())) +
                     "@" + std::to_string(h->GetPos()) + " ";
        orders.push_back(order);
        const auto* banner = dynamic_cast<const BattleStarttingUI*>(s.battle().StartingUI.get());
        ASSERT_NE(banner, nullptr);
        const std::string name = banner->EnemyText[0]->text;
        bool of_the_language = false;
        // Which name is drawn is left open. It only has to occur in the table of the language, so
        // the test holds when names are added or reordered.
        for (size_t pick = 0; pick < kOpponentNameCount && !of_the_language; ++pick)
            of_the_language = OpponentName(LanguageTableForLocale(c.language), pick) == name;
        EXPECT_TRUE(of_the_language) << name;
        // Called directly, so that the text can be read without playing a turn to its end in each
        // language.
        s.battle().TypePrint();
        EXPECT_EQ(s.battle().TurnText->text, c.round);
    }
    for (const std::string& order : orders)
        EXPECT_EQ(order, orders.front());
}

TEST(TurnLoop, APlayerTimeOutCostsExactlyHundredSpAndAdvancesTheCounter) {
    BattleScene s(Solo(
        {{HEROTYPE::HUMAN_WARRIOR, T1, 1}, {HEROTYPE::HUMAN_CLERIC, T1, 4}, {HEROTYPE::ORC_WARRIOR, T2, 1}}));
    s.Frames(1);
    HeroActor* a = s.Hero(T1, 1);
    HeroActor* b = s.Hero(T1, 4);
    HeroActor* enemy = s.Hero(T2, 1);
    // Both of the player's heroes are ready: when the first times out, the second takes
    // its turn in the same frame and no gauge time blurs the cost.
    a->SetSp(100);
    b->SetSp(100);
    s.Frames(1);
    ASSERT_EQ(s.battle().GetPlayingHero(), a);
    // Gauges stand still while a hero acts. If they did not, the nearly 17 seconds of waiting
    // would fill the enemy's gauge many times over.
    const float enemy_sp = enemy->GetSp();
    const int frames = s.FramesUntil([&] { return s.battle().GetPlayingHero() != a; }, 600);
    // The timer drains in 1 / 0.06 s, about 16.7 s (500 frames).
    EXPECT_GE(frames, 495);
    // The margin of five frames on either side allows for the rounding of the timer's small steps:
    // 500 steps of 0.06 / 30 add up to 1.
    EXPECT_LE(frames, 505);
    EXPECT_EQ(a->GetSp(), 0.0f);
    EXPECT_FALSE(a->GetUsingSkill().has_value());
    EXPECT_EQ(s.battle().GetTurnCount(), 1);
    EXPECT_EQ(s.battle().TurnText->text, "1 Round");
    EXPECT_EQ(s.battle().GetPlayingHero(), b);
    EXPECT_EQ(enemy->GetSp(), enemy_sp);
}

TEST(TurnLoop, OnlyThePlayersActingHeroCanTimeOut) {
    struct Case {
        const char* name;
        TeamIndex acting;  // END: nobody acts
        bool times_out;
    };
    for (const Case& c : {Case{"nobody acts", TeamIndex::END, false}, Case{"the computer acts", T2, false},
                          Case{"the player acts", T1, true}}) {
        SCOPED_TRACE(c.name);
        BattleScene s(Solo({{HEROTYPE::HUMAN_WARRIOR, T1, 1}, {HEROTYPE::ORC_WARRIOR, T2, 1}}));
        s.Frames(1);
        // TeamIndex::END skips this step. After the single frame above no gauge is full, so that
        // case runs with nobody acting.
        if (c.acting != TeamIndex::END) s.StartTurnOf(c.acting, 1);
        HeroActor* acting = s.battle().GetPlayingHero();
        const float sp = acting ? acting->GetSp() : 0.0f;
        EXPECT_EQ(s.battle().TurnTimeEnd(), c.times_out);
        if (!acting) continue;
        // In a solo match the time-out is settled within the call: the turn is over and the 100 SP
        // are gone before another frame runs.
        EXPECT_EQ(s.battle().GetPlayingHero() == nullptr, c.times_out);
        EXPECT_EQ(acting->GetSp(), c.times_out ? sp - 100.0f : sp);
    }
}

TEST(TurnLoop, TheComputerChoosesThreeToFiveSecondsAfterItsTurnStarts) {
    std::vector<double> delays;
    // Seeds whose draws lie near both ends of the range.
    for (uint64_t seed : {6u, 11u, 4u}) {
        SCOPED_TRACE(seed);
        BattleScene s(Solo({{HEROTYPE::HUMAN_WARRIOR, T1, 1}, {HEROTYPE::ORC_WARRIOR, T2, 1}}, seed));
        s.StartTurnOf(T2, 1);
        const double started = s.Now();
        EXPECT_TRUE(s.battle().GetTargeting());
        ASSERT_GT(s.FramesUntil([&] { return !s.battle().GetTargeting(); }, 200), 0);
        const double delay = s.Now() - started;
        EXPECT_GE(delay, 3.0 - 1e-4);
        // A delay that runs out between two frames is noticed at the next one, so one step is
        // added to the upper limit. The small rest absorbs rounding in the clock.
        EXPECT_LE(delay, 5.0 + BattleScene::kStep + 1e-4);
        delays.push_back(delay);
    }
    // Staying in the range is not enough, since a fixed delay of 4 seconds would do that too. One
    // delay below 3.5 and one above 4.5 rule out a constant.
    EXPECT_LT(*std::min_element(delays.begin(), delays.end()), 3.5) << "the delay is drawn";
    EXPECT_GT(*std::max_element(delays.begin(), delays.end()), 4.5) << "the delay is drawn";
}

TEST(TurnLoop, TheComputersDelayedChoiceAfterTheMatchEndedDoesNothing) {
    BattleScene s(Solo({{HEROTYPE::HUMAN_WARRIOR, T1, 1}, {HEROTYPE::ORC_WARRIOR, T2, 1}}));
    s.StartTurnOf(T2, 1);
    HeroActor* computer = s.battle().GetPlayingHero();
    HeroActor* player = s.Hero(T1, 1);
    // The choice is scheduled by name at the start of the turn. Without this check the test would
    // also pass if nothing had been waiting in the first place.
    ASSERT_TRUE(s.battle().IsInvoking("AiTargetDelay"));
    s.battle().EndGameWindow(false);
    const float sp = computer->GetSp();
    s.Frames(180);  // 6 s: past the longest delay
    EXPECT_FALSE(s.battle().IsInvoking("AiTargetDelay"));
    // Targeting stays on because no target was given. It shows that the ended match was left as it
    // stood and not quietly played on.
    EXPECT_TRUE(s.battle().GetTargeting());
    EXPECT_FALSE(s.battle().GetUsingSkillData().has_value());
    EXPECT_FALSE(computer->GetUsingSkill().has_value());
    EXPECT_EQ(computer->GetSp(), sp);
    EXPECT_EQ(computer->GetPos(), 1);
    EXPECT_EQ(player->GetHp(), player->GetMaxHpValue());
    EXPECT_TRUE(s.battle().GetTargetHeroList().empty());
}

TEST(TurnLoop, AtThePlayersTurnEveryEnemyShowsTheCounterFactorAgainstIt) {
    BattleScene s(Solo({{HEROTYPE::HUMAN_ARCHER, T1, 1},
                        {HEROTYPE::HUMAN_CLERIC, T1, 4},
                        {HEROTYPE::ORC_WARRIOR, T2, 1},
                        {HEROTYPE::UNDEAD_NECRO, T2, 4}}));
    const auto label = [&](TeamIndex team, int floor) {
        return s.Hero(team, floor)->HeroUI->AtkTypeText->text;
    };
    s.StartTurnOf(T1, 1);
    // Piercing against medium armour, then against none.
    EXPECT_EQ(label(T2, 1), "75%");
    EXPECT_EQ(label(T2, 4), "175%");
    EXPECT_EQ(label(T1, 4), "");
    // A Move is the shortest way to end the turn without hurting anyone whose label is read
    // afterwards.
    s.battle().OnSkillClick(Skill(HEROTYPE::HUMAN_ARCHER, 0));
    s.battle().SelectFloor(7);
    ASSERT_GT(FinishAction(s), 0);
    EXPECT_EQ(label(T2, 1), "") << "cleared once nobody acts";
    EXPECT_EQ(label(T2, 4), "");
    // The computer's turn shows no hints.
    s.StartTurnOf(T2, 1);
    // The archer is looked up on floor 7, where the Move has just put it.
    EXPECT_EQ(label(T1, 7), "");
    EXPECT_EQ(label(T1, 4), "");
}

TEST(TurnLoop, DuringAnActionOnlyTheTargetsShowTheirBarsAtTheSmallSize) {
    BattleScene s(Solo({{HEROTYPE::HUMAN_WARRIOR, T1, 1},
                        {HEROTYPE::HUMAN_CLERIC, T1, 4},
                        {HEROTYPE::ORC_WARRIOR, T2, 1},
                        {HEROTYPE::ORC_WARRIOR, T2, 2}}));
    s.StartTurnOf(T1, 1);
    // Puts two facts into one number: 0 for a hidden display, otherwise its scale. One comparison
    // then tells hidden, small and normal apart.
    const auto shown = [&](TeamIndex team, int floor) {
        const HeroWorldUI& ui = *s.Hero(team, floor)->HeroUI;
        return ui.gameObject().activeSelf() ? ui.transform().localScale().x : 0.0f;
    };
    EXPECT_EQ(shown(T2, 1), HeroWorldUI::kNormalScale);
    s.battle().OnSkillClick(Skill(HEROTYPE::HUMAN_WARRIOR, 1));
    s.battle().SelectFloor(1);
    s.Frames(1);
    EXPECT_EQ(shown(T2, 1), HeroWorldUI::kSmallScale);
    EXPECT_EQ(shown(T2, 2), 0.0f);
    EXPECT_EQ(shown(T1, 1), 0.0f);
    EXPECT_EQ(shown(T1, 4), 0.0f);
    // The displays stay as they are for the rest of the action: none is hidden and
    // shown again in a frame.
    int changes = 0;
    for (auto [team, floor] : {std::pair{T1, 1}, {T1, 4}, {T2, 1}, {T2, 2}})
        s.Hero(team, floor)->HeroUI->gameObject().AddComponent<ShowChanges>(changes);
    // Attaching a counter to a display that is shown may itself count as showing it, so the count
    // starts afresh once all four are in place.
    changes = 0;
    s.Frames(5);
    // The action must still be running, or the five frames would say nothing about how the
    // displays behave during it.
    ASSERT_NE(s.battle().GetPlayingHero(), nullptr) << "the action is over already";
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(shown(T2, 1), HeroWorldUI::kSmallScale);
    ASSERT_GT(FinishAction(s), 0);
    s.Frames(1);
    for (auto [team, floor] : {std::pair{T1, 1}, {T1, 4}, {T2, 1}, {T2, 2}})
        EXPECT_EQ(shown(team, floor), HeroWorldUI::kNormalScale);
    // The target's display stays visible and only changes its size, so it adds nothing. The
    // attacker, its team-mate and the other enemy are each shown again once.
    EXPECT_EQ(changes, 3) << "the three hidden displays are shown once each";
}

// --- End of the match ----------------------------------------------------------

TEST(MatchEnd, TheLastHeroOfATeamDyingEndsTheMatchAtTheNextFrameWithoutAnActingHero) {
    struct Case {
        TeamIndex attacker;
        bool win;
    };
    for (const Case& c : {Case{T1, true}, Case{T2, false}}) {
        SCOPED_TRACE(c.win ? "the computer's last hero dies" : "the player's last hero dies");
        BattleScene s(Solo({{HEROTYPE::HUMAN_WARRIOR, T1, 1}, {HEROTYPE::HUMAN_WARRIOR, T2, 1}}));
        s.StartTurnOf(c.attacker, 1);
        const TeamIndex defender_team = c.attacker == T1 ? T2 : T1;
        HeroActor* defender = s.Hero(defender_team, 1);
        BattleScene::SetHp(*defender, 1.0f);
        // The computer's own choice is not waited for: the same two steps, given now.
        s.battle().CancelInvoke("AiTargetDelay");
        // Set directly and not through OnSkillClick, because a click is ignored on the computer's
        // turn and the same lines serve both cases.
        s.battle().SetUsingSkill(Skill(HEROTYPE::HUMAN_WARRIOR, 1));
        s.battle().SelectFloor(1);
        ASSERT_EQ(s.battle().GetTargetHeroList(), std::vector<HeroActor*>{defender});
        ASSERT_GT(s.FramesUntil([&] { return defender->GetDie(); }, 120), 0);
        EXPECT_FALSE(s.battle().GetEndCheck()) << "the action is still running";
        // The end comes in three steps: the hero dies, the attacker's action runs out, and the
        // following frame finds a team without heroes. Ending earlier would cut off the action.
        ASSERT_GT(FinishAction(s), 0);
        EXPECT_FALSE(s.battle().GetEndCheck());
        s.Frames(1);
        EXPECT_TRUE(s.battle().GetEndCheck());
        EXPECT_EQ(s.battle().GetWin(), c.win);
        EXPECT_EQ(s.battle().GetPlayingHero(), nullptr);
        // The dead hero has left the list by the time the match is over, and the survivor alone
        // remains.
        EXPECT_EQ(s.battle().GetHeroList().size(), 1u);
    }
}

// --- Damage ------------------------------------------------------------------------

struct Gear {
    // Five turns are long enough for the buffs to still hold when the strike lands.
    std::vector<std::pair<HEROBUFF, float>> buffs;  // 5 turns each
    std::vector<uint8_t> items;
};

void Equip(HeroActor& hero, const Gear& gear) {
    for (const auto& [kind, power] : gear.buffs)
        hero.AddBuff(kind, 5, power);
    for (uint8_t item : gear.items)
        hero.AddEquipItem(item);
}

TEST(Damage, ARealHitDealsWhatTheRulesGiveAndShowsItWithItsIcon) {
    struct Case {
        const char* name;
        HEROTYPE attacker;
        Gear attacker_gear;
        int slot;
        HEROTYPE target;
        Gear target_gear;
        float damage;
        std::string shown;
        int icon;
        std::vector<std::string> over_attacker;  // life steal
    };
    // The shown text is the damage rounded: 2 x 24 x 100 / 115 = 41.74 gives 42, and 28 % of that,
    // 11.69, gives +12. In the case of equal parts the 2 adds the physical and the magical part;
    // in the other formulas it is the doubling by the counter.
    const std::vector<Case> cases = {
        // Attack 20, coefficient 0.5: 30 through defence 100 is 15, doubled by normal against medium.
        {"defence halves, the counter doubles",
         HEROTYPE::UNDEAD_WARRIOR,
         {{{HEROBUFF::PATTACKUP, 4}}, {}},
         1,
         HEROTYPE::ORC_WARRIOR,
         {{{HEROBUFF::PDEFFENCEUP, 80}}, {}},
         30.0f,
         "30",
         0,
         {}},
        // Defence 20 with a flat penetration of 30 drops to 0: 24 passes whole, doubled.
        {"flat penetration above the defence",
         HEROTYPE::UNDEAD_WARRIOR,
         {},
         1,
         HEROTYPE::DWARF_WARRIOR,
         {{}, {12, 16}},
         48.0f,
         "48",
         0,
         {}},
        // 12.5 and 12.5 through defence 10 each; normal against light.
        {"equal parts",
         HEROTYPE::CREEP_MELEE,
         {},
         1,
         HEROTYPE::CREEP_MELEE,
         {},
         2 * 12.5f * 100 / 110,
         "23",
         2,
         {}},
        // Magic 28 through magical defence 15, magic against heavy doubles it.
        {"the magical part larger",
         HEROTYPE::HUMAN_CLERIC,
         {},
         1,
         HEROTYPE::HUMAN_WARRIOR,
         {},
         2 * 28.0f * 100 / 115,
         "49",
         1,
         {}},
        // 24 through defence 15, doubled; 28 % of it comes back to the attacker.
        {"life steal",
         HEROTYPE::UNDEAD_WARRIOR,
         {{}, {24}},
         1,
         HEROTYPE::ORC_WARRIOR,
         {},
         2 * 24.0f * 100 / 115,
         "42",
         0,
         {"+12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleScene s(Solo({{c.attacker, T1, 1}, {c.target, T2, 1}}));
        s.Frames(1);
        HeroActor* attacker = s.Hero(T1, 1);
        HeroActor* target = s.Hero(T2, 1);
        Equip(*attacker, c.attacker_gear);
        Equip(*target, c.target_gear);
        // Lowered so that life steal has room to show. On a hero at full health the cap at the
        // maximum would swallow it.
        BattleScene::SetHp(*attacker, 60);
        const float attacker_hp = attacker->GetHp();
        const float hp = target->GetHp();
        s.StartTurnOf(T1, 1);
        s.battle().OnSkillClick(Skill(c.attacker, c.slot));
        s.battle().SelectFloor(1);
        ASSERT_EQ(s.battle().GetTargetHeroList(), std::vector<HeroActor*>{target});
        // Stops at the first frame in which the hit points change, so the texts are read while
        // they are still on the screen.
        ASSERT_GT(s.FramesUntil([&] { return target->GetHp() != hp; }, 120), 0);
        EXPECT_NEAR(hp - target->GetHp(), c.damage, 1e-3f);
        const std::vector<WorldDamageText*> texts = s.DamageTexts();
        std::vector<std::string> shown = s.TextsOver(*target);
        ASSERT_EQ(shown, std::vector<std::string>{c.shown});
        // The list holds the texts of both heroes. Those over the attacker, such as the life
        // steal, are left out because the icon belongs to the damage.
        for (WorldDamageText* t : texts)
            if (t->createpoint() == &target->gameObject()) {
                EXPECT_EQ(t->DamageIcon->sprite, t->DamageImageArray[static_cast<size_t>(c.icon)]);
            }
        EXPECT_EQ(s.TextsOver(*attacker), c.over_attacker);
        // The share is taken from the damage dealt, after defence and counter, and not from the
        // raw attack. From 24 it would be 6.72 instead of 11.69.
        const float stolen = c.over_attacker.empty() ? 0.0f : c.damage * 0.28f;
        EXPECT_NEAR(attacker->GetHp(), attacker_hp + stolen, 1e-3f);
        EXPECT_NEAR(attacker->tally().TotalDamage, c.damage, 1e-3f);
        EXPECT_NEAR(target->tally().TotalHit, c.damage, 1e-3f);
    }
}

TEST(Damage, ABuffsPowerIsTakenToTheNearestIntegerHalvesToEven) {
    struct Case {
        uint8_t item;
        float power;
    };
    // The shaman's berserk mode: half its physical and half its magical attack (20), without
    // its own buffs. A sharp spear (+5) gives 12.5, a hero sword (+7) 13.5.
    for (const Case& c : {Case{14, 12.0f}, Case{2, 14.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.item));
        BattleScene s(Solo({{HEROTYPE::ORC_SHAMAN, T1, 0},
                            {HEROTYPE::HUMAN_WARRIOR, T1, 1},
                            {HEROTYPE::ORC_WARRIOR, T2, 1}}));
        s.Frames(1);
        HeroActor* shaman = s.Hero(T1, 0);
        HeroActor* warrior = s.Hero(T1, 1);
        shaman->AddEquipItem(c.item);
        // Half of this 30 would add 15 to the power, so counting the buff by mistake would miss
        // both expected values by far.
        shaman->AddBuff(HEROBUFF::PATTACKUP, 5, 30);  // not counted
        s.StartTurnOf(T1, 0);
        s.battle().OnSkillClick(Skill(HEROTYPE::ORC_SHAMAN, 2));
        s.battle().SelectFloor(1);
        ASSERT_GT(s.FramesUntil([&] { return !warrior->GetBuffList().empty(); }, 120), 0);
        const HeroActorStateBuff& buff = warrior->GetBuffList().front();
        EXPECT_EQ(buff.BUFFINDEX, HEROBUFF::ALLDFDOWN_ATTACKUP);
        EXPECT_EQ(buff.TurnCount, 8);
        // The two items test the rounding from both sides: 12.5 becomes 12, which rounding halves
        // up would make 13, and 13.5 becomes 14, which cutting off would make 13.
        EXPECT_EQ(buff.power, c.power);
        EXPECT_EQ(s.TextsOver(*warrior), std::vector<std::string>{Skill(HEROTYPE::ORC_SHAMAN, 2).Name});
    }
}

// --- Skill choice and targets ---------------------------------------------------

TEST(Targeting, ClickingTheCurrentSkillAgainClearsItAndAnotherSkillReplacesTheMap) {
    BattleScene s(Solo({{HEROTYPE::HUMAN_WARRIOR, T1, 1},
                        {HEROTYPE::HUMAN_CLERIC, T1, 4},
                        {HEROTYPE::ORC_WARRIOR, T2, 0},
                        {HEROTYPE::ORC_WARRIOR, T2, 5}}));
    s.StartTurnOf(T1, 1);
    SelectHeroSkillUI* bar = SelectHeroSkillUI::current.get();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->SkillbtnList.size(), 4u);
    FloorManager& board = s.board();
    using F = FLOORTYPE;
    const F D = F::DISABLE;
    const F S = F::SELECT;

    bar->SkillbtnList[1]->OnClick();
    ASSERT_TRUE(s.battle().GetUsingSkillData().has_value());
    EXPECT_EQ(s.battle().GetUsingSkillData()->SkillIndex, 1);
    EXPECT_TRUE(board.gameObject().activeSelf());
    EXPECT_EQ(board.GetSelectTeam(), T2);
    // The strike can be aimed at floors 0 and 5, where the two enemies stand. Empty floors of
    // their board cannot be chosen.
    EXPECT_EQ(board.GetFloorTypeList(), (rules::FloorTypeList{S, D, D, D, D, S, D, D, D}));

    bar->SkillbtnList[1]->OnClick();
    EXPECT_FALSE(s.battle().GetUsingSkillData().has_value());
    EXPECT_FALSE(board.gameObject().activeSelf());
    // Clearing the choice removes the skill's data and resets the target floor, but the index
    // keeps its last value. Whether a skill is chosen must therefore be read from the data, not
    // from the index.
    EXPECT_EQ(s.battle().GetUsingSkillIndex(), 1);
    EXPECT_EQ(s.battle().GetUsingSkillTargetFloor(), TARGET_FLOOR::END);

    // After the clearing click the same button chooses again. The Move is then clicked while the
    // strike is still chosen, which is the replacement to be tested.
    bar->SkillbtnList[1]->OnClick();
    bar->SkillbtnList[0]->OnClick();
    ASSERT_TRUE(s.battle().GetUsingSkillData().has_value());
    EXPECT_EQ(s.battle().GetUsingSkillData()->SkillIndex, 0);
    EXPECT_TRUE(board.gameObject().activeSelf());
    EXPECT_EQ(board.GetSelectTeam(), T1);
    // The map has changed to the player's own board. Floors 1 and 4 are closed because the warrior
    // itself and the cleric stand there; the other seven are free.
    EXPECT_EQ(board.GetFloorTypeList(), (rules::FloorTypeList{S, D, S, S, D, S, S, S, S}));
    EXPECT_TRUE(s.battle().GetTargeting()) << "a skill alone gives no target";
}

TEST(Targeting, SkillClicksOnTheComputersTurnAreIgnored) {
    BattleScene s(Solo({{HEROTYPE::HUMAN_WARRIOR, T1, 1}, {HEROTYPE::ORC_WARRIOR, T2, 1}}));
    s.StartTurnOf(T2, 1);
    s.battle().OnSkillClick(Skill(HEROTYPE::HUMAN_WARRIOR, 1));
    EXPECT_FALSE(s.battle().GetUsingSkillData().has_value());
    EXPECT_FALSE(s.board().gameObject().activeSelf());
}

TEST(Targeting, AMoveChoiceMovesTheFloorIndexBeforeTheWalkEnds) {
    BattleScene s(Solo(
        {{HEROTYPE::HUMAN_WARRIOR, T1, 1}, {HEROTYPE::HUMAN_CLERIC, T1, 4}, {HEROTYPE::ORC_WARRIOR, T2, 1}}));
    s.StartTurnOf(T1, 1);
    HeroActor* hero = s.battle().GetPlayingHero();
    const engine::Vec3 start = hero->transform().position();
    s.battle().OnSkillClick(Skill(HEROTYPE::HUMAN_WARRIOR, 0));
    s.battle().SelectFloor(5);
    // The floor index is the hero's place for all rules and changes with the choice. The position
    // on the screen follows during the walk, so the two differ for a while.
    EXPECT_EQ(hero->GetPos(), 5);
    EXPECT_EQ(hero->transform().position(), start) << "the walk has not started yet";
    EXPECT_TRUE(s.battle().GetTargetHeroList().empty());
    EXPECT_FALSE(s.board().gameObject().activeSelf());

    // A map computed now already has the hero on its new floor.
    s.board().SetSelectTeam(T1, s.battle().GetHeroList(), Skill(HEROTYPE::HUMAN_CLERIC, 0), 4);
    const auto& map = s.board().GetFloorTypeList();
    EXPECT_EQ(map[5], FLOORTYPE::DISABLE);
    // Floor 1 is open again although the hero is still drawn there. A map built from screen
    // positions would have 1 and 5 the wrong way round.
    EXPECT_EQ(map[1], FLOORTYPE::SELECT);
    s.board().gameObject().SetActive(false);

    s.Frames(3);
    EXPECT_NE(hero->transform().position(), start);
    ASSERT_GT(FinishAction(s), 0);
    EXPECT_EQ(hero->transform().position(), s.board().GetFloorPosition(T1, 5));
}

TEST(Targeting, TheComputerAimsAtTheCandidateWithTheMostHitPointsLowerFloorFirst) {
    // The scout stands in row 1, so every skill of its bar can reach floors 1, 4 and 7 and
    // nothing else; each of them holds an enemy.
    BattleScene s(Solo({{HEROTYPE::UNDEAD_WARRIOR, T1, 1},
                        {HEROTYPE::UNDEAD_WARRIOR, T1, 4},
                        {HEROTYPE::UNDEAD_WARRIOR, T1, 7},
                        {HEROTYPE::ORC_SCOUT, T2, 4}}));
    s.Frames(1);
    // The values test both rules at once. Floor 1 is the lowest but has 50 hit points, so it loses
    // to 80; floors 4 and 7 tie at 80, and the lower number wins.
    BattleScene::SetHp(*s.Hero(T1, 1), 50);
    BattleScene::SetHp(*s.Hero(T1, 4), 80);
    BattleScene::SetHp(*s.Hero(T1, 7), 80);
    s.StartTurnOf(T2, 4);
    s.battle().CancelInvoke("AiTargetDelay");
    s.battle().AiTargetDelay();
    ASSERT_TRUE(s.battle().GetUsingSkillData().has_value());
    // The skill is drawn, and a Move would aim at no enemy. The fixed seed avoids that; if a
    // change to the order of draws brings it up, the test stops here with the reason.
    ASSERT_NE(s.battle().GetUsingSkillData()->SkillIndex, 0) << "this seed drew the Move skill";
    ASSERT_FALSE(s.battle().GetTargetHeroList().empty());
    EXPECT_EQ(s.battle().GetTargetHeroList().front(), s.Hero(T1, 4));
    EXPECT_EQ(s.board().GetSelectIndex(), 4);
    EXPECT_FALSE(s.battle().GetTargeting());
}

// --- Shop ------------------------------------------------------------------------

ShopItemSlot& FirstSlot(BattleScene& s) {
    // Any slot would do. The tests put the item they need into it with SetSlotData, so they do not
    // depend on what the shop happens to offer.
    ShopItemSlot* slot = s.battle().ShopWindow->ItemSlot.front().get();
    EXPECT_NE(slot, nullptr);
    return *slot;
}

TEST(Shop, APurchaseNeedsThePriceAndExactlyThePriceLeavesNoGold) {
    struct Case {
        int gold;
        bool bought;
    };
    // Item 3 costs 4.
    for (const Case& c : {Case{4, true}, Case{3, false}}) {
        SCOPED_TRACE(c.gold);
        BattleScene s(Solo({{HEROTYPE::HUMAN_WARRIOR, T1, 1}, {HEROTYPE::ORC_WARRIOR, T2, 1}}));
        s.StartTurnOf(T1, 1);
        HeroActor* hero = s.battle().GetPlayingHero();
        // Adding the difference sets the purse to the wanted amount whatever the starting gold is;
        // the difference may be negative.
        s.data().AddGold(c.gold - s.data().GetGold());
        s.battle().ShopBuyWindowActive();
        ShopItemSlot& slot = FirstSlot(s);
        slot.SetSlotData(3);
        slot.OnClick();
        s.Frames(1);
        EXPECT_EQ(s.data().GetGold(), c.bought ? 0 : c.gold);
        EXPECT_EQ(hero->GetEquipItemList(), c.bought ? std::vector<uint8_t>{3} : std::vector<uint8_t>{});
        EXPECT_EQ(slot.gameObject().activeSelf(), !c.bought);
        // The sound tells the outcome: a purchase plays the buying sound, a refusal for lack of
        // gold the plain click. A hero with four items hears neither.
        EXPECT_EQ(s.Playing("ZSBUYITEM") > 0, c.bought);
        EXPECT_EQ(s.Playing("ZCLICK") > 0, !c.bought);
    }
}

TEST(Shop, AHeroWithFourItemsBuysNothingAndPaysNothing) {
    BattleScene s(Solo({{HEROTYPE::HUMAN_WARRIOR, T1, 1}, {HEROTYPE::ORC_WARRIOR, T2, 1}}));
    s.StartTurnOf(T1, 1);
    HeroActor* hero = s.battle().GetPlayingHero();
    for (uint8_t item : {2, 4, 6, 8})
        ASSERT_TRUE(hero->AddEquipItem(item));
    const int gold = s.data().GetGold();
    s.battle().ShopBuyWindowActive();
    ShopItemSlot& slot = FirstSlot(s);
    slot.SetSlotData(0);
    slot.OnClick();
    s.Frames(1);
    EXPECT_EQ(s.data().GetGold(), gold);
    EXPECT_EQ(hero->GetEquipItemList(), (std::vector<uint8_t>{2, 4, 6, 8}));
    EXPECT_TRUE(slot.gameObject().activeSelf());
    EXPECT_EQ(s.Playing("ZSBUYITEM"), 0);
    EXPECT_EQ(s.Playing("ZCLICK"), 0);
    // The limit is also kept below the slot: buying directly is refused too, so it does not depend
    // on the button's own check.
    EXPECT_FALSE(s.battle().BuyItem(0));
    EXPECT_TRUE(s.battle().GetPlayingHeroItemMaxCheck(0));
}

TEST(Shop, TheComputersFreeItemIsRefusedSilentlyAtFourItems) {
    struct Case {
        int held;
        size_t after;
    };
    for (const Case& c : {Case{0, 1}, Case{4, 4}}) {
        SCOPED_TRACE(c.held);
        BattleScene s(Solo({{HEROTYPE::HUMAN_WARRIOR, T1, 1}, {HEROTYPE::ORC_WARRIOR, T2, 1}}));
        s.Frames(1);
        HeroActor* computer = s.Hero(T2, 1);
        // The same item is given four times. Copies are accepted and each takes a place, so four
        // of a kind fill the hero.
        for (int i = 0; i < c.held; ++i)
            computer->AddEquipItem(30);
        const int gold = s.data().GetGold();
        s.StartTurnOf(T2, 1);
        // The free item comes with the start of the turn, before the computer has chosen a skill.
        // A full hero simply keeps what it has.
        EXPECT_EQ(computer->GetEquipItemList().size(), c.after);
        EXPECT_EQ(s.data().GetGold(), gold) << "the computer pays nothing";
        EXPECT_EQ(s.Playing("ZSBUYITEM"), 0);
        EXPECT_EQ(s.LogLines(base::LogLevel::Error), 0);
    }
}

TEST(Shop, ARefreshAtOneGoldWorksOnce) {
    BattleScene s(Solo({{HEROTYPE::HUMAN_WARRIOR, T1, 1}, {HEROTYPE::ORC_WARRIOR, T2, 1}}));
    s.StartTurnOf(T1, 1);
    // Leaves exactly 1 gold, the price of one refresh, so the second attempt has nothing to pay
    // with.
    s.data().AddGold(1 - s.data().GetGold());
    ShopItemSlot& slot = FirstSlot(s);
    slot.gameObject().SetActive(false);  // as after a purchase
    s.battle().OnShopListRefresh();
    EXPECT_EQ(s.data().GetGold(), 0);
    EXPECT_TRUE(slot.gameObject().activeSelf()) << "the refresh offers every slot again";
    slot.gameObject().SetActive(false);
    // Without gold the refresh does nothing at all: the slot stays hidden and the purse stays at 0
    // and does not go negative.
    s.battle().OnShopListRefresh();
    EXPECT_EQ(s.data().GetGold(), 0);
    EXPECT_FALSE(slot.gameObject().activeSelf());
}

TEST(Shop, AnItemRaisingMaximumHitPointsKeepsTheShareOfHealth) {
    BattleScene s(Solo({{HEROTYPE::HUMAN_WARRIOR, T1, 1}, {HEROTYPE::ORC_WARRIOR, T2, 1}}));
    s.StartTurnOf(T1, 1);
    HeroActor* hero = s.battle().GetPlayingHero();
    // 60 of 100 is a share of 0.6, and 0.6 of the new maximum of 150 is 90. Adding the 50 to the
    // hit points would give 110, and leaving them alone 60.
    BattleScene::SetHp(*hero, 60);
    ASSERT_TRUE(s.battle().BuyItem(0));  // Health Belt: +50 of 100
    EXPECT_FLOAT_EQ(hero->GetMaxHpValue(), 150.0f);
    EXPECT_FLOAT_EQ(hero->GetHp(), 90.0f);
}

}  // namespace
