/*
 * Checks the conversion between a floor index and its column and row on a 3 by 3 board, and the
 * results outside it.
 */
#include "battle/rules/BoardGeometry.h"

#include <gtest/gtest.h>

namespace {

using rules::FloorCoord;

TEST(BoardGeometry, IndexAndCoordinatesRoundTrip) {
    const FloorCoord expected[9] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
    for (int index = 0; index < 9; ++index) {
        EXPECT_EQ(rules::IndexToCoord(index), expected[index]) << index;
        // The index is column x 3 + row: floor 5 is column 1, row 2, and 1 x 3 + 2 gives 5 again.
        EXPECT_EQ(rules::CoordToIndex(expected[index].column, expected[index].row), index);
        EXPECT_FALSE(rules::IndexErrorCheck(expected[index].column, expected[index].row));
    }
}

TEST(BoardGeometry, OutsideTheBoard) {
    const FloorCoord outside[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 3}, {3, 3}, {-2147483647 - 1, 2147483647}};
    for (const FloorCoord& c : outside)
        EXPECT_TRUE(rules::IndexErrorCheck(c.column, c.row)) << c.column << "," << c.row;
    EXPECT_FALSE(rules::IsFloorIndex(9));
    EXPECT_FALSE(rules::IsFloorIndex(-1));
    EXPECT_EQ(rules::IndexToCoord(-1), (FloorCoord{0, -1}));    // cut toward zero
    // 2147483647 x 3 is 6442450941; less 2^32 that leaves 2147483645.
    EXPECT_EQ(rules::CoordToIndex(2147483647, 0), 2147483645);  // wraps instead of overflowing
}

}  // namespace
