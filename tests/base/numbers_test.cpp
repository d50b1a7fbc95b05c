/*
 * Checks the conversions from floating point to int and to text at the values where they are
 * easily wrong: ties, negative numbers, NaN, overflow and float noise.
 */
#include "base/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Numbers, RoundHalfEvenGoesToTheEvenNeighbour) {
    struct Case {
        double in;
        int out;
    };
    // Only exact halves go to the even side: 2.5 gives 2 and 3.5 gives 4. Values just off a half,
    // such as 2.4999 and 2.5001, go to the nearest integer as usual.
    const Case cases[] = {{2.5, 2},    {3.5, 4},    {-2.5, -2}, {-3.5, -4},  {0.5, 0},   {1.5, 2},
                          {2.4999, 2}, {2.5001, 3}, {-0.4, 0},  {99.5, 100}, {15.5, 16}, {12.5, 12}};
    for (const auto& c : cases)
        EXPECT_EQ(base::RoundHalfEven(c.in), c.out) << c.in;
}

// A plain cast of NaN or an out-of-range double to int is undefined behaviour in C++. Here NaN
// gives 0, and values too large or too small stop at the limits of int.
TEST(Numbers, RoundAndTruncNeverProduceUndefinedValues) {
    EXPECT_EQ(base::RoundHalfEven(std::nan("")), 0);
    EXPECT_EQ(base::RoundHalfEven(std::numeric_limits<double>::infinity()), std::numeric_limits<int>::max());
    EXPECT_EQ(base::RoundHalfEven(-1e300), std::numeric_limits<int>::min());
    EXPECT_EQ(base::TruncToInt(std::nan("")), 0);
    EXPECT_EQ(base::TruncToInt(1e20), std::numeric_limits<int>::max());
}

TEST(Numbers, TruncCutsTowardZero) {
    EXPECT_EQ(base::TruncToInt(1.7), 1);
    EXPECT_EQ(base::TruncToInt(-1.7), -1);
    EXPECT_EQ(base::TruncToInt(15.5), 15);
    EXPECT_EQ(base::TruncToInt(9.96), 9);
}

TEST(Numbers, ShortestFloatForm) {
    EXPECT_EQ(base::ShortestFloat(25.0f), "25");
    EXPECT_EQ(base::ShortestFloat(25.5f), "25.5");
    EXPECT_EQ(base::ShortestFloat(15.4f), "15.4");
    EXPECT_EQ(base::ShortestFloat(0.1f), "0.1");
    EXPECT_EQ(base::ShortestFloat(-3.25f), "-3.25");
    // The sign of negative zero is dropped, so a display never shows "-0".
    EXPECT_EQ(base::ShortestFloat(-0.0f), "0");
    EXPECT_EQ(base::ShortestFloat(150.0f), "150");
}

TEST(Numbers, GeneralFormatWithSevenDigits) {
    // In float this product is about 30.000002. Seven significant digits round that to 30.00000,
    // and the trailing zeros are then dropped.
    EXPECT_EQ(base::FormatGeneral7(0.3f * 100.0f), "30");
    EXPECT_EQ(base::FormatGeneral7(0.05f * 100.0f), "5");
    EXPECT_EQ(base::FormatGeneral7(0.28f * 100.0f), "28");
    EXPECT_EQ(base::FormatGeneral7(12.5f), "12.5");
    EXPECT_EQ(base::FormatGeneral7(50.0f), "50");
    EXPECT_EQ(base::FormatGeneral7(0.14f * 100.0f), "14");
}

}  // namespace
