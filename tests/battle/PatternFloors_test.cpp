/*
 * Checks the floor lists SelectFloor returns on a board of nine floors, numbered 0 to 8 in groups
 * of three. The comparison includes order, with the centre first, and a centre off the board gives
 * an empty list.
 */
#include "battle/rules/PatternFloors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using T = TARGET_TYPE;

TEST(PatternFloors, CentreFirstThenNeighboursOnTheBoard) {
    struct Case {
        int centre;
        T pattern;
        std::vector<int> floors;
    };
    // A line from an edge reaches the far floor, so VERTICAL on 0 gives 0, 1, 2. M_T adds 1 but
    // stays in its group: 2 has no partner.
    const Case cases[] = {
        {4, T::VERTICAL, {4, 5, 3}},
        {4, T::HORIZONTAL, {4, 7, 1}},
        {8, T::CROSS, {8, 5, 7}},
        {0, T::CROSS, {0, 3, 1}},
        {4, T::CROSS, {4, 7, 5, 1, 3}},
        {0, T::HORIZONTAL, {0, 3, 6}},
        {8, T::HORIZONTAL, {8, 5, 2}},
        {3, T::HORIZONTAL, {3, 6, 0}},
        {0, T::VERTICAL, {0, 1, 2}},
        {2, T::VERTICAL, {2, 1, 0}},
        {0, T::M_T, {0, 1}},
        {2, T::M_T, {2}},
        {0, T::M_R, {0, 3}},
        {6, T::M_R, {6}},
        {4, T::M_B, {4, 3}},
        {0, T::M_B, {0}},
        {5, T::ONETARGET, {5}},
        {5, T::END, {5}},
        {5, FromInt<T>(42), {5}},
        {9, T::HORIZONTAL, {}},
        {-1, T::CROSS, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rules::SelectFloor(c.centre, c.pattern), c.floors)
            << "centre " << c.centre << " pattern " << ToInt(c.pattern);
    }
}

}  // namespace
