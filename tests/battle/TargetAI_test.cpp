/*
 * Checks how FindTargetAI picks a skill slot, a board and a floor for a computer-controlled hero.
 * Most tests pass a small function in place of the skill table, so the outcome depends on the
 * heroes and the random draws alone. Where draws matter, a second stream with the same seed
 * replays them, which fixes their number and order as well as the result. One test runs the
 * default skill source over many random boards.
 */
#include "battle/rules/TargetAI.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "heroes/tables/SkillTable.h"

namespace {

using rules::AiActor;
using rules::AiChoice;
using rules::FindTargetAI;
using rules::HeroOnBoard;

// The hero is marked alive whatever its hit points, so 0 or negative values can be tested apart
// from death.
HeroOnBoard Hero(TeamIndex team, int pos, int16_t hp, HEROTYPE kind = HEROTYPE::ORC_WARRIOR) {
    return {team, pos, kind, hp, true};
}

// A usable damage skill with no floor restrictions set. SkillIndex equals the slot, so drawing the
// same slot twice in a row looks like picking the current skill again.
Skilldata Strike(int slot, TARGET_FLOOR floor = TARGET_FLOOR::ENEMY_FLOOR) {
    Skilldata skill;
    skill.SkillIndex = slot;
    skill.Animtype = ANIM_TYPE::THROW;
    skill.SkillType = SKILL_TYPE::DAMAGE;
    skill.TargetFloor = floor;
    return skill;
}

// A skill whose restriction list excludes every floor: never a choice.
Skilldata Blocked(int slot) {
    Skilldata skill = Strike(slot);
    skill.DisablefloorList = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    return skill;
}

// The documented draws of one random attempt.
int DrawSlot(base::RandomStream& random) {
    // Both bounds are inclusive. For r from 11 to 99 the slot is 1 to 3; for the 11 values from 0
    // to 10 it is 0 to 3. Slot 0 therefore comes up in 0.11 * 0.25, or 2.75 percent of attempts.
    // Each attempt takes two draws, and the replay must take both to stay in step.
    const int r = random.Int(0, 99);
    return r > 10 ? random.Int(1, 3) : random.Int(0, 3);
}

// The actor stands on floor 4 of TEAM2, which makes TEAM1 the enemy board in these tests.
const AiActor kActor{HEROTYPE::ORC_WARRIOR, TeamIndex::TEAM2, 4};

TEST(TargetAI, MostHitPointsWinsAndTiesGoToTheLowerFloor) {
    // Floors 7 and 4 tie at 80 hit points, and 7 is listed first, so a result of 4 shows that
    // floor order decides and not list order. The TEAM2 hero with 200 must be ignored, as it
    // stands on the other board.
    const std::vector<HeroOnBoard> heroes = {Hero(TeamIndex::TEAM1, 7, 80), Hero(TeamIndex::TEAM1, 1, 50),
                                             Hero(TeamIndex::TEAM1, 4, 80), Hero(TeamIndex::TEAM2, 4, 200)};
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        base::RandomStream random(seed);
        base::RandomStream expected(seed);
        const auto choice =
            FindTargetAI(kActor, heroes, random, [](HEROTYPE, int slot) { return Strike(slot); });
        const int slot = DrawSlot(expected);
        ASSERT_TRUE(choice) << seed;
        EXPECT_EQ(*choice, (AiChoice{slot, TeamIndex::TEAM1, 4})) << seed;
        // Equal next values show that both streams have advanced by the same number of draws.
        EXPECT_EQ(random.NextU64(), expected.NextU64()) << "no floor draw when a hero has hit points";
    }
}

TEST(TargetAI, HeroesWithoutHitPointsDoNotCountAndTheFloorIsDrawn) {
    // These heroes are alive but have no positive hit points, so none can win on strength; they
    // remain candidates for the random pick.
    const std::vector<HeroOnBoard> heroes = {Hero(TeamIndex::TEAM1, 2, 0), Hero(TeamIndex::TEAM1, 5, -3),
                                             Hero(TeamIndex::TEAM1, 8, 0)};
    const std::vector<int> candidates = {2, 5, 8};
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        base::RandomStream random(seed);
        base::RandomStream expected(seed);
        const auto choice =
            FindTargetAI(kActor, heroes, random, [](HEROTYPE, int slot) { return Strike(slot); });
        const int slot = DrawSlot(expected);
        // The draw is an index into the candidates in ascending floor order, so a draw of 1 means
        // floor 5. It must come after the slot draws.
        const int floor = candidates[static_cast<size_t>(expected.Int(0, 2))];
        ASSERT_TRUE(choice) << seed;
        EXPECT_EQ(*choice, (AiChoice{slot, TeamIndex::TEAM1, floor})) << seed;
    }
}

TEST(TargetAI, MoveIsAlwaysARandomFreeFloorOfItsOwnBoard) {
    const std::vector<HeroOnBoard> heroes = {Hero(TeamIndex::TEAM2, 4, 90), Hero(TeamIndex::TEAM2, 0, 90),
                                             Hero(TeamIndex::TEAM2, 8, 90), Hero(TeamIndex::TEAM1, 3, 90)};
    // Floors 0, 4 and 8 are taken on the actor's own board. Floor 3 stays free, because the hero
    // there belongs to the other board.
    const std::vector<int> free_floors = {1, 2, 3, 5, 6, 7};
    // Returns the table's slot 0 whichever slot was drawn, so each attempt is a move.
    const auto move_only = [](HEROTYPE kind, int) { return rules::GetSkillData(kind, 0, {}); };
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        base::RandomStream random(seed);
        base::RandomStream expected(seed);
        const auto choice = FindTargetAI(kActor, heroes, random, move_only);
        // The slot does not matter here, but its draws must be consumed before the floor draw can
        // be replayed.
        DrawSlot(expected);
        const int floor = free_floors[static_cast<size_t>(expected.Int(0, 5))];
        ASSERT_TRUE(choice) << seed;
        EXPECT_EQ(choice->board, TeamIndex::TEAM2);
        EXPECT_EQ(choice->floor, floor) << seed;
        seen.insert(choice->floor);
    }
    // Over 200 seeds each free floor must turn up at least once, so a pick that favours one floor
    // entirely would fail.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 5, 6, 7}));
}

TEST(TargetAI, OwnBoardSkillsCountTheActingHeroAmongTheCandidates) {
    // Only the acting hero stands on its board; the skill aims at it.
    const std::vector<HeroOnBoard> heroes = {Hero(TeamIndex::TEAM2, 4, 30), Hero(TeamIndex::TEAM1, 0, 500)};
    base::RandomStream random(7);
    const auto choice = FindTargetAI(kActor, heroes, random,
                                     [](HEROTYPE, int slot) { return Strike(slot, TARGET_FLOOR::MY_FLOOR); });
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->board, TeamIndex::TEAM2);
    EXPECT_EQ(choice->floor, 4);
}

TEST(TargetAI, FourFailedAttemptsGiveNoChoiceAfterTheirDraws) {
    const std::vector<HeroOnBoard> heroes = {Hero(TeamIndex::TEAM1, 0, 50), Hero(TeamIndex::TEAM2, 4, 50)};
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        base::RandomStream random(seed);
        base::RandomStream expected(seed);
        // A repeated slot is toggled off instead of being tried, but that attempt fails too and
        // takes the same two draws, so the replay holds for each seed.
        EXPECT_FALSE(FindTargetAI(kActor, heroes, random, [](HEROTYPE, int slot) { return Blocked(slot); }));
        DrawSlot(expected);  // attempt 1
        DrawSlot(expected);  // attempt 2; attempt 3 draws nothing
        DrawSlot(expected);  // attempt 4
        EXPECT_EQ(random.NextU64(), expected.NextU64()) << seed;
    }
}

TEST(TargetAI, PickingTheSkillLeftCurrentTogglesItOffAndFails) {
    // Every record has SkillIndex 1; the first is blocked, later ones could be
    // used. Attempt 2 toggles the current skill off instead of using its record,
    // so the choice comes from attempt 3.
    const std::vector<HeroOnBoard> heroes = {Hero(TeamIndex::TEAM1, 0, 50)};
    // Counts skill lookups: the final value of 3 shows one lookup per attempt, including the one
    // that only toggles the skill off.
    int calls = 0;
    const auto source = [&](HEROTYPE, int) {
        ++calls;
        return calls == 1 ? Blocked(1) : Strike(1);
    };
    base::RandomStream random(3);
    base::RandomStream expected(3);
    const auto choice = FindTargetAI(kActor, heroes, random, source);
    // Attempts 1 and 2 draw a slot each; attempt 3 succeeds without drawing, so two replays bring
    // the streams level.
    DrawSlot(expected);
    DrawSlot(expected);
    ASSERT_TRUE(choice);
    EXPECT_EQ(*choice, (AiChoice{1, TeamIndex::TEAM1, 0}));
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(random.NextU64(), expected.NextU64());
}

TEST(TargetAI, ASkillAlreadyCurrentIsToggledOffByTheFirstAttempt) {
    const std::vector<HeroOnBoard> heroes = {Hero(TeamIndex::TEAM1, 0, 50)};
    const auto same_index = [](HEROTYPE, int) { return Strike(2); };
    base::RandomStream random(11);
    base::RandomStream expected(11);
    // The last argument is the SkillIndex already current before the first attempt, and it matches
    // the 2 in each returned record.
    const auto choice = FindTargetAI(kActor, heroes, random, same_index, 2);
    // Attempt 1 toggles off, attempt 2 sets it again and finds floor 0.
    DrawSlot(expected);
    const int second = DrawSlot(expected);
    ASSERT_TRUE(choice);
    // The choice reports the slot that was drawn, not the record's SkillIndex, which is 2
    // throughout.
    EXPECT_EQ(choice->slot, second);
    EXPECT_EQ(choice->floor, 0);
}

TEST(TargetAI, WithTheRealTableEveryKindFindsAFloorWhileAnEnemyStands) {
    for (int kind = 1; kind <= 17; ++kind) {
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            // The board has its own stream, so building it does not disturb the draws of the
            // decision. As kind stays below 31, each pair of seed and kind gives a different
            // layout seed: 1 and 17 give 48, 2 and 1 give 63.
            base::RandomStream layout(seed * 31 + static_cast<uint64_t>(kind));
            std::vector<HeroOnBoard> heroes;
            const int own_floor = layout.Int(0, 8);
            heroes.push_back(Hero(TeamIndex::TEAM2, own_floor, 60, FromInt<HEROTYPE>(kind)));
            const int enemies = layout.Int(1, 5);
            std::set<int> taken;
            // The set drops repeated floors, so drawing goes on until enough distinct ones are
            // found. At most 5 of 9 floors are needed, so they cannot run out.
            while (static_cast<int>(taken.size()) < enemies)
                taken.insert(layout.Int(0, 8));
            for (int floor : taken)
                heroes.push_back(Hero(TeamIndex::TEAM1, floor, static_cast<int16_t>(layout.Int(1, 120))));

            base::RandomStream random(seed);
            const AiActor actor{FromInt<HEROTYPE>(kind), TeamIndex::TEAM2, own_floor};
            const auto choice = FindTargetAI(actor, heroes, random);
            ASSERT_TRUE(choice) << "kind " << kind << " seed " << seed;
            const Skilldata skill = rules::GetSkillData(actor.kind, choice->slot, {});
            // The move check comes first because a move is judged by its own rule: any floor of
            // the own board except the one the hero stands on.
            if (skill.Animtype == ANIM_TYPE::MOVE) {
                EXPECT_EQ(choice->board, TeamIndex::TEAM2);
                EXPECT_NE(choice->floor, own_floor);
            } else if (skill.TargetFloor == TARGET_FLOOR::ENEMY_FLOOR) {
                EXPECT_EQ(choice->board, TeamIndex::TEAM1);
                EXPECT_TRUE(taken.count(choice->floor)) << "kind " << kind << " seed " << seed;
            } else {
                // The acting hero is alone on its board, so an own-board skill can aim only at its
                // floor.
                EXPECT_EQ(choice->board, TeamIndex::TEAM2);
                EXPECT_EQ(choice->floor, own_floor);
            }
        }
    }
}

TEST(TargetAI, DeadHeroesAreNoCandidates) {
    std::vector<HeroOnBoard> heroes = {Hero(TeamIndex::TEAM1, 3, 90), Hero(TeamIndex::TEAM1, 0, 40)};
    // The dead hero has the higher hit points, 90 against 40, and would win if the flag were
    // ignored. Unlike heroes at 0 hit points, it is left out altogether.
    heroes[0].alive = false;
    base::RandomStream random(5);
    const auto choice = FindTargetAI(kActor, heroes, random, [](HEROTYPE, int slot) { return Strike(slot); });
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->floor, 0);
}

}  // namespace
