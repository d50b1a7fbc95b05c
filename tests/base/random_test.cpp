/*
 * Checks the ranges of the random draws and that equal seeds repeat. The seeds are fixed, so the
 * statistical checks give the same outcome on each run.
 */
#include "base/random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Random, IntDrawsIncludeBothEnds) {
    base::RandomStream r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Int(0, 8);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 8);
        seen.insert(v);
    }
    // Nine distinct values from 0 to 8 prove that both bounds can be drawn.
    EXPECT_EQ(seen.size(), 9u);
    EXPECT_EQ(r.Int(5, 5), 5);
    for (int i = 0; i < 100; ++i) {
        int v = r.Int(3, 1);  // reversed bounds read as [1, 3]
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
    }
}

TEST(Random, FloatDrawsStayInsideBothEnds) {
    base::RandomStream r(11);
    float lo = 10.0f, hi = -10.0f;
    for (int i = 0; i < 20000; ++i) {
        float v = r.Float(3.0f, 5.0f);
        ASSERT_GE(v, 3.0f);
        ASSERT_LE(v, 5.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // The range is 2 wide, so about 100 of the 20000 draws should fall within 0.01 of each end.
    EXPECT_LT(lo, 3.01f);
    EXPECT_GT(hi, 4.99f);
}

TEST(Random, SameSeedSameSequenceAndStreamsAreIndependent) {
    base::Random a, b;
    a.SeedAll(42);
    b.SeedAll(42);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.gameplay.Int(0, 1000), b.gameplay.Int(0, 1000));
    // Drawing from the cosmetic stream never shifts the gameplay stream.
    for (int i = 0; i < 50; ++i)
        a.cosmetic.Float(0, 1);
    // By now a has made 50 cosmetic draws and b none, so with a shared state the two sequences
    // would part here.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.gameplay.Int(0, 1000), b.gameplay.Int(0, 1000));
}

}  // namespace
