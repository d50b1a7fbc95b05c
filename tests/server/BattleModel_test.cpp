// The referee's model: the turn lists it sends for known situations, deaths, SP advancement,
// time-outs, the end of a match and purchases.
#include "server/match/BattleModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>

#include "battle/rules/DefenceDamage.h"
#include "heroes/tables/HeroDataTable.h"

namespace server {

// Readable failures: "[p1 kind 5 floor 2 sp 70, ...] closing 0".
void PrintTo(const TurnList& list, std::ostream* out) {
    *out << "[";
    for (const TurnEntry& entry : list.entries)
        *out << "p" << int(entry.player) << " kind " << ToInt(entry.kind) << " floor " << int(entry.floor)
             << " sp " << entry.sp << ", ";
    *out << "] closing " << int(list.closing);
}

namespace {

using H = HEROTYPE;

TurnEntry E(uint8_t player, H kind, uint8_t floor, int16_t sp) {
    return {player, kind, floor, sp};
}

Roster R(std::initializer_list<std::pair<H, uint8_t>> heroes) {
    Roster roster;
    for (const auto& [kind, floor] : heroes)
        roster.emplace_back(kind, floor);
    return roster;
}

TEST(BattleModel, OpensWithEveryHeroAtOneHundredInTheDrawnOrder) {
    BattleModel model(R({{H::HUMAN_WARRIOR, 0}, {H::HUMAN_CLERIC, 4}}),
                      R({{H::ORC_WARRIOR, 1}, {H::UNDEAD_ARCHER, 7}}));
    const TurnList list = model.Start({2, 0, 3, 1});
    const TurnList expected{{E(1, H::ORC_WARRIOR, 1, 100), E(0, H::HUMAN_WARRIOR, 0, 100),
                             E(1, H::UNDEAD_ARCHER, 7, 100), E(0, H::HUMAN_CLERIC, 4, 100)},
                            kClosingNormal};
    EXPECT_EQ(list, expected);
    EXPECT_EQ(model.acting(), 2u);
    // The first turn brings its player one gold.
    EXPECT_EQ(model.gold(1), 4);
    EXPECT_EQ(model.gold(0), 3);
}

TEST(BattleModel, ShuffledOrderIsAPermutation) {
    std::set<std::vector<size_t>> seen;
    for (int draw = 0; draw < 40; ++draw) {
        auto order = BattleModel::ShuffledOrder(10);
        std::vector<size_t> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        for (size_t i = 0; i < 10; ++i)
            ASSERT_EQ(sorted[i], i);
        seen.insert(order);
    }
    EXPECT_GT(seen.size(), 30u);
}

// One scripted exchange: each step is a move and the list that must travel with its echo.
TEST(BattleModel, ListsAfterEachActionLowerTheActorAndBringTheBestOfTheLivingToOneHundred) {
    BattleModel model(R({{H::HUMAN_WARRIOR, 0}, {H::HUMAN_CLERIC, 4}}),
                      R({{H::ORC_WARRIOR, 1}, {H::UNDEAD_ARCHER, 7}}));
    model.Start({2, 0, 3, 1});

    // Orc warrior (player 1) moves from floor 1 to the free floor 2: Move costs 30.
    EXPECT_EQ(model.CheckMove(1, 0, 2), "");
    ActionOutcome out = model.ApplyMove(0, 2);
    EXPECT_EQ(out.anim, ANIM_TYPE::MOVE);
    EXPECT_FALSE(out.match_over);
    EXPECT_EQ(out.list, (TurnList{{E(0, H::HUMAN_WARRIOR, 0, 100), E(1, H::UNDEAD_ARCHER, 7, 100),
                                   E(0, H::HUMAN_CLERIC, 4, 100), E(1, H::ORC_WARRIOR, 2, 70)}}));
    EXPECT_EQ(model.ActingPlayer(), 0);

    // Human warrior strikes the undead archer on floor 7 (slot 1 costs 50).
    EXPECT_EQ(model.CheckMove(0, 1, 7), "");
    out = model.ApplyMove(1, 7);
    EXPECT_EQ(out.anim, ANIM_TYPE::DIRECTLY);
    EXPECT_EQ(out.target_count, 1);
    EXPECT_EQ(out.list, (TurnList{{E(1, H::UNDEAD_ARCHER, 7, 100), E(0, H::HUMAN_CLERIC, 4, 100),
                                   E(1, H::ORC_WARRIOR, 2, 70), E(0, H::HUMAN_WARRIOR, 0, 50)}}));

    // Undead archer moves to floor 8; equal SP keep their order (archer before orc at 70).
    out = model.ApplyMove(0, 8);
    EXPECT_EQ(out.list, (TurnList{{E(0, H::HUMAN_CLERIC, 4, 100), E(1, H::UNDEAD_ARCHER, 8, 70),
                                   E(1, H::ORC_WARRIOR, 2, 70), E(0, H::HUMAN_WARRIOR, 0, 50)}}));

    // The cleric strikes (50): nobody is left at 100, so every gauge advances by 30 alike.
    EXPECT_EQ(model.CheckMove(0, 1, 2), "");
    out = model.ApplyMove(1, 2);
    EXPECT_EQ(out.list, (TurnList{{E(1, H::UNDEAD_ARCHER, 8, 100), E(1, H::ORC_WARRIOR, 2, 100),
                                   E(0, H::HUMAN_CLERIC, 4, 80), E(0, H::HUMAN_WARRIOR, 0, 80)}}));
    EXPECT_EQ(model.ActingPlayer(), 1);
}

TEST(BattleModel, RefusesWhatTheActingPlayerMayNotDo) {
    BattleModel model(R({{H::HUMAN_WARRIOR, 1}}),
                      R({{H::ORC_WARRIOR, 1}, {H::ORC_SHAMAN, 4}, {H::ORC_SCOUT, 7}}));
    model.Start({0, 1, 2, 3});
    struct Case {
        uint8_t player;
        int skill;
        int floor;
        const char* reason;  // empty: allowed
    };
    // Human warrior slot 1 may only strike the frontmost enemy of each row: 1 is in front of 4 and 7.
    const Case cases[] = {
        {0, 1, 1, ""},
        {0, 1, 4, "may not be chosen"},
        {0, 1, 7, "may not be chosen"},
        {0, 1, 0, "may not be chosen"},  // no enemy there
        {0, 0, 1, "may not be chosen"},  // Move onto its own occupied floor
        {0, 0, 8, ""},
        {0, 4, 1, "skill slot 4"},
        {0, -1, 1, "skill slot -1"},
        {0, 1, 9, "floor 9"},
        {1, 1, 1, "not this player's turn"},
    };
    for (const Case& c : cases) {
        const std::string reason = model.CheckMove(c.player, c.skill, c.floor);
        if (*c.reason == '\0') {
            EXPECT_EQ(reason, "") << c.skill << "/" << c.floor;
        } else {
            EXPECT_NE(reason.find(c.reason), std::string::npos)
                << c.skill << "/" << c.floor << ": " << reason;
        }
    }
}

// The floors a slot may be aimed at, asked at once, are the ones CheckMove allows one by one, for both
// players, turn after turn of a whole match.
TEST(BattleModel, SelectableFloorsAreTheMovesCheckMoveAllows) {
    BattleModel model(R({{H::HUMAN_WARRIOR, 1}, {H::HUMAN_ARCHER, 3}, {H::HUMAN_CLERIC, 8}}),
                      R({{H::ORC_WARRIOR, 1}, {H::ORC_SHAMAN, 4}, {H::ORC_SCOUT, 7}}));
    model.Start(BattleModel::ShuffledOrder(6));
    for (int turn = 0; turn < 200 && !model.Over(); ++turn) {
        const auto acting = model.ActingPlayer();
        ASSERT_TRUE(acting.has_value());
        std::optional<std::pair<int, int>> chosen;
        for (uint8_t player = 0; player < 2; ++player) {
            for (int skill = -1; skill <= 4; ++skill) {
                const auto floors = model.SelectableFloors(player, skill);
                for (int floor = 0; floor < 9; ++floor) {
                    const bool allowed = model.CheckMove(player, skill, floor).empty();
                    EXPECT_EQ(floors[static_cast<std::size_t>(floor)], allowed)
                        << "turn " << turn << " player " << int(player) << " slot " << skill << " floor "
                        << floor;
                    if (allowed && player == *acting && (!chosen || skill == 1)) chosen.emplace(skill, floor);
                }
            }
        }
        ASSERT_TRUE(chosen.has_value()) << "turn " << turn;
        model.ApplyMove(chosen->first, chosen->second);
    }
}

TEST(BattleModel, TheFallenStayInTheListOfTheirActionAndLeaveTheNext) {
    // Undead archer: 65 hit points, pierce 30 x 1.4 for 80 SP. Human archer: 65 hit points, pierce 26 x 1.4
    // (x 1.75 on the unarmoured) for 50 SP.
    BattleModel model(R({{H::UNDEAD_ARCHER, 0}}), R({{H::HUMAN_ARCHER, 0}}));
    model.Start({0, 1});
    ActionOutcome out = model.ApplyMove(1, 0);  // 38.2 of the human archer's 65
    EXPECT_TRUE(out.died.empty());
    EXPECT_EQ(out.list, (TurnList{{E(1, H::HUMAN_ARCHER, 0, 100), E(0, H::UNDEAD_ARCHER, 0, 20)}}));
    out = model.ApplyMove(1, 0);  // 63.7 of the undead archer's 65
    EXPECT_TRUE(out.died.empty());
    // 50 and 20: both advance by 50, and the human archer acts again.
    EXPECT_EQ(out.list, (TurnList{{E(1, H::HUMAN_ARCHER, 0, 100), E(0, H::UNDEAD_ARCHER, 0, 70)}}));
    EXPECT_EQ(model.ActingPlayer(), 1);

    out = model.ApplyMove(1, 0);
    EXPECT_EQ(out.died, std::vector<size_t>{0});
    EXPECT_TRUE(out.match_over);
    // The fallen hero is still listed (the devices see it fall during this action); nobody is brought up.
    EXPECT_EQ(out.list, (TurnList{{E(0, H::UNDEAD_ARCHER, 0, 70), E(1, H::HUMAN_ARCHER, 0, 50)}}));
    EXPECT_FALSE(model.acting());
    EXPECT_EQ(model.CheckMove(1, 1, 0), "no hero is acting");
    EXPECT_EQ(model.Winner(), 1);
    EXPECT_EQ(model.Final(), (TurnList{{E(1, H::HUMAN_ARCHER, 0, 50)}}));
}

TEST(BattleModel, TheLastBlowKeepsEveryoneBelowOneHundredUntilTheFinalList) {
    BattleModel model(R({{H::UNDEAD_ARCHER, 0}, {H::UNDEAD_ARCHER, 1}, {H::UNDEAD_ARCHER, 2}}),
                      R({{H::HUMAN_ARCHER, 0}}));
    model.Start({0, 1, 2, 3});
    model.ApplyMove(1, 0);
    const ActionOutcome out = model.ApplyMove(1, 0);
    EXPECT_EQ(out.died, std::vector<size_t>{3});
    ASSERT_TRUE(out.match_over);
    // The third archer was still at 100: all are lowered alike to keep it at 99.
    EXPECT_EQ(out.list, (TurnList{{E(0, H::UNDEAD_ARCHER, 2, 99), E(1, H::HUMAN_ARCHER, 0, 99),
                                   E(0, H::UNDEAD_ARCHER, 1, 19), E(0, H::UNDEAD_ARCHER, 0, 19)}}));
    EXPECT_EQ(model.Winner(), 0);
    const TurnList final_list = model.Final();
    EXPECT_EQ(final_list.entries.size(), 3u);
    for (const TurnEntry& entry : final_list.entries)
        EXPECT_EQ(entry.player, 0);
}

TEST(BattleModel, ATimeOutCostsOneHundredAndBringsUpTheNextHero) {
    BattleModel model(R({{H::HUMAN_WARRIOR, 0}, {H::HUMAN_CLERIC, 4}}), R({{H::ORC_WARRIOR, 1}}));
    model.Start({0, 2, 1});
    TurnList list = model.TimeOut();
    EXPECT_EQ(
        list,
        (TurnList{{E(1, H::ORC_WARRIOR, 1, 100), E(0, H::HUMAN_CLERIC, 4, 100), E(0, H::HUMAN_WARRIOR, 0, 0)},
                  kClosingTimeOut}));
    EXPECT_EQ(model.ActingPlayer(), 1);
    model.TimeOut();
    list = model.TimeOut();  // the cleric too: all three at 0 advance by 100 and keep their order
    EXPECT_EQ(list, (TurnList{{E(0, H::HUMAN_CLERIC, 4, 100), E(1, H::ORC_WARRIOR, 1, 100),
                               E(0, H::HUMAN_WARRIOR, 0, 100)},
                              kClosingTimeOut}));
}

TEST(BattleModel, ForfeitListsOnlyTheWinnersHeroes) {
    BattleModel model(R({{H::HUMAN_WARRIOR, 0}}), R({{H::ORC_WARRIOR, 1}, {H::ORC_SCOUT, 2}}));
    model.Start({0, 1, 2});
    const TurnList list = model.Forfeit(0);
    EXPECT_EQ(list.closing, kClosingTimeOut);
    ASSERT_EQ(list.entries.size(), 2u);
    EXPECT_EQ(list.entries[0].player, 1);
    EXPECT_EQ(list.entries[1].player, 1);
    EXPECT_TRUE(model.Over());
    EXPECT_EQ(model.Winner(), 1);
}

TEST(BattleModel, DamageOverTimeTicksWithEachListAndNeverKills) {
    BattleModel model(R({{H::UNDEAD_ARCHER, 0}}), R({{H::HUMAN_ARCHER, 0}}));
    model.Start({0, 1});
    model.ApplyMove(2, 0);  // slot 2 puts damage over time on the target, no hit
    const ModelHero& target = model.heroes()[1];
    const float power = 11;  // 30 x 0.4 through defence 10, to the nearest integer
    ASSERT_EQ(target.buffs.size(), 1u);
    EXPECT_EQ(target.buffs[0].BUFFINDEX, HEROBUFF::DAMAGE);
    EXPECT_EQ(target.buffs[0].power, power);
    EXPECT_EQ(target.buffs[0].TurnCount, 10);
    EXPECT_FLOAT_EQ(target.hp, 65);
    // Every list runs one turn update of every listed hero.
    for (int tick = 1; tick <= 8; ++tick) {
        model.TimeOut();
        EXPECT_EQ(target.buffs.at(0).TurnCount, 10 - tick);
        EXPECT_FLOAT_EQ(target.hp, std::max(65 - power * static_cast<float>(tick), 1.0f)) << tick;
        EXPECT_TRUE(target.alive);
    }
}

TEST(BattleModel, PurchasesNeedTheTurnTheGoldAndAFreeSlot) {
    BattleModel model(R({{H::HUMAN_WARRIOR, 0}}), R({{H::ORC_WARRIOR, 1}}));
    model.Start({0, 1});
    ASSERT_EQ(model.gold(0), 4);
    EXPECT_NE(model.CheckBuy(1, 0).find("not this player's turn"), std::string::npos);
    EXPECT_NE(model.CheckBuy(0, 31).find("item 31"), std::string::npos);
    EXPECT_NE(model.CheckBuy(0, -1).find("item -1"), std::string::npos);
    ASSERT_EQ(model.CheckBuy(0, 0), "");  // Health Belt, 2 gold, +50 hit points
    model.ApplyBuy(0);
    const ModelHero& warrior = model.heroes()[0];
    EXPECT_EQ(model.gold(0), 2);
    EXPECT_FLOAT_EQ(warrior.max_hp, 150);
    EXPECT_FLOAT_EQ(warrior.hp, 150);
    EXPECT_NE(model.CheckBuy(0, 3).find("costs 4 gold, the player has 2"), std::string::npos);

    // Gather gold over the warrior's next turns, then fill its four slots.
    while (model.gold(0) < 8 || model.ActingPlayer() != 0)
        model.TimeOut();
    for (int bought = 1; bought < 4; ++bought) {
        ASSERT_EQ(model.CheckBuy(0, 0), "");
        model.ApplyBuy(0);
    }
    EXPECT_EQ(warrior.items.size(), 4u);
    EXPECT_NE(model.CheckBuy(0, 0).find("four items"), std::string::npos);
}

}  // namespace
}  // namespace server
