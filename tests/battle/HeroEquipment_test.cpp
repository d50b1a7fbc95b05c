/*
 * Checks that an item list takes four entries, repeats and item 0 included, then refuses more, and
 * that a list already longer than four also counts as full.
 */
#include "battle/rules/HeroEquipment.h"

#include <gtest/gtest.h>

namespace {

TEST(HeroEquipment, AtMostFourItemsDuplicatesAllowed) {
    std::vector<uint8_t> items;
    for (uint8_t item : {3, 3, 0, 30}) {
        EXPECT_FALSE(rules::EquipMaxCheck(items));
        EXPECT_TRUE(rules::AddEquipItem(items, item));
    }
    EXPECT_TRUE(rules::EquipMaxCheck(items));
    EXPECT_FALSE(rules::AddEquipItem(items, 7));  // a fifth purchase is refused
    EXPECT_EQ(items, (std::vector<uint8_t>{3, 3, 0, 30}));
    EXPECT_TRUE(rules::EquipMaxCheck({1, 2, 3, 4, 5}));
}

}  // namespace
