/*
 * Checks the rules of a hero's buff list: adding, clearing and the countdown each turn. A kind
 * appears once, since adding it again extends the existing entry, and entries keep their order
 * when others expire.
 */
#include "battle/rules/BuffList.h"

#include <gtest/gtest.h>

namespace {

using rules::BuffList;

TEST(BuffList, SameKindAddsTurnsAndReplacesPower) {
    BuffList buffs{HeroActorStateBuff(HEROBUFF::HEAL, 2, 5), HeroActorStateBuff(HEROBUFF::DAMAGE, 3, 6)};
    // The turns add up, 3 + 10 = 13, but the power 6 is replaced by 4. The entry stays in its
    // place.
    rules::AddBuff(buffs, HEROBUFF::DAMAGE, 10, 4);
    EXPECT_EQ(buffs, (BuffList{HeroActorStateBuff(HEROBUFF::HEAL, 2, 5),
                               HeroActorStateBuff(HEROBUFF::DAMAGE, 13, 4)}));
    // A kind not yet in the list goes to the end.
    rules::AddBuff(buffs, HEROBUFF::MATTACKUP, 10, 40);
    EXPECT_EQ(buffs.back(), HeroActorStateBuff(HEROBUFF::MATTACKUP, 10, 40));
    EXPECT_EQ(buffs.size(), 3u);
}

TEST(BuffList, ClearRemovesEverything) {
    BuffList buffs{HeroActorStateBuff(HEROBUFF::HEAL, 2, 5)};
    rules::AllBuffClear(buffs);
    EXPECT_TRUE(buffs.empty());
    rules::AllBuffClear(buffs);
    EXPECT_TRUE(buffs.empty());
}

TEST(BuffList, CountDownRemovesExpiredAndKeepsOrder) {
    BuffList buffs{
        HeroActorStateBuff(HEROBUFF::HEAL, 1, 5),      HeroActorStateBuff(HEROBUFF::DAMAGE, 3, 6),
        HeroActorStateBuff(HEROBUFF::PATTACKUP, 1, 2), HeroActorStateBuff(HEROBUFF::ALLDEFFENCEUP, 2, 9),
        HeroActorStateBuff(HEROBUFF::SP, 0, 1),        HeroActorStateBuff(HEROBUFF::MATTACKUP, -4, 1)};
    // The counts 1, 0 and -4 are no longer positive after losing one, so those entries go; 3 and 2
    // become 2 and 1.
    rules::BuffTurnCountDown(buffs);
    EXPECT_EQ(buffs, (BuffList{HeroActorStateBuff(HEROBUFF::DAMAGE, 2, 6),
                               HeroActorStateBuff(HEROBUFF::ALLDEFFENCEUP, 1, 9)}));
    rules::BuffTurnCountDown(buffs);
    EXPECT_EQ(buffs, (BuffList{HeroActorStateBuff(HEROBUFF::DAMAGE, 1, 6)}));
}

TEST(BuffList, ABuffOfNTurnsLastsNMinusOneUpdates) {
    BuffList buffs;
    rules::AddBuff(buffs, HEROBUFF::HEAL, 10, 3);
    // Nine updates take the count from 10 down to 1, and the tenth, after the loop, removes the
    // entry.
    for (int update = 1; update < 10; ++update) {
        rules::BuffTurnCountDown(buffs);
        EXPECT_EQ(buffs.size(), 1u) << update;
    }
    rules::BuffTurnCountDown(buffs);
    EXPECT_TRUE(buffs.empty());
}

TEST(BuffList, ExtremeTurnCountsWrapInsteadOfOverflowing) {
    BuffList buffs{HeroActorStateBuff(HEROBUFF::HEAL, 2147483647, 1)};
    // 2147483647 + 1 wraps to the smallest int.
    rules::AddBuff(buffs, HEROBUFF::HEAL, 1, 2);
    EXPECT_EQ(buffs[0].TurnCount, -2147483647 - 1);
    rules::BuffTurnCountDown(buffs);  // INT_MIN - 1 wraps to INT_MAX and the entry stays
    ASSERT_EQ(buffs.size(), 1u);
    EXPECT_EQ(buffs[0].TurnCount, 2147483647);
}

}  // namespace
