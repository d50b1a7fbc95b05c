/*
 * Runs a table of cases through ChooseShopOffer, which picks one offer from a shop or none. A case
 * gives the buyer's kind, the items already equipped, the gold and the offers, and the
 * parameterised test compares the returned position with the expected one. The cases cover price
 * limits, ties, hidden offers, damage type and full equipment.
 */
#include "battle/rules/ShopChoice.h"

#include <gtest/gtest.h>

namespace {

using rules::ChooseShopOffer;
using rules::ShopOffer;

// HUMAN_WARRIOR deals physical damage only, HUMAN_WIZARD magic damage only.
struct ShopCase {
    const char* what;
    HEROTYPE kind;
    std::vector<uint8_t> equipped;
    // Signed, because one case passes -2 and expects no purchase.
    int32_t gold;
    std::vector<ShopOffer> offers;
    // A position in offers, not an item number: with offers 8, 0 and 12 the value 0 means item 8.
    // It is nullopt when nothing should be bought.
    std::optional<size_t> chosen;
};

class ShopChoiceCases : public testing::TestWithParam<ShopCase> {};

TEST_P(ShopChoiceCases, PicksTheDearestUsefulAffordableOffer) {
    const ShopCase& c = GetParam();
    // The label is printed on failure, since the cases share one test body.
    EXPECT_EQ(ChooseShopOffer(c.kind, c.equipped, c.gold, c.offers), c.chosen) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Shop, ShopChoiceCases,
    testing::Values(
        ShopCase{"dearest affordable", HEROTYPE::HUMAN_WARRIOR, {}, 3, {{0}, {1}, {3}}, 1},
        ShopCase{"exactly the price", HEROTYPE::HUMAN_WARRIOR, {}, 4, {{0}, {3}}, 1},
        ShopCase{"equal prices keep the first", HEROTYPE::HUMAN_WARRIOR, {}, 9, {{8}, {0}, {12}}, 0},
        ShopCase{"hidden offers were bought", HEROTYPE::HUMAN_WARRIOR, {}, 9, {{3, false}, {1}}, 1},
        ShopCase{"magic gains are no use to a warrior", HEROTYPE::HUMAN_WARRIOR, {}, 9, {{5}, {18}, {0}}, 2},
        ShopCase{"physical gains are no use to a wizard", HEROTYPE::HUMAN_WIZARD, {}, 9, {{3}, {17}, {5}}, 2},
        ShopCase{"mixed damage serves both", HEROTYPE::HUMAN_WIZARD, {}, 9, {{0}, {7}}, 1},
        ShopCase{"defence and life serve everyone", HEROTYPE::HUMAN_WIZARD, {}, 3, {{3}, {24}}, 1},
        ShopCase{"too little gold", HEROTYPE::HUMAN_WARRIOR, {}, 1, {{0}, {1}}, std::nullopt},
        ShopCase{"no gold at all", HEROTYPE::HUMAN_WARRIOR, {}, -2, {{0}}, std::nullopt},
        ShopCase{"four items already", HEROTYPE::HUMAN_WARRIOR, {0, 1, 2, 3}, 9, {{0}}, std::nullopt},
        ShopCase{"three items leave room", HEROTYPE::HUMAN_WARRIOR, {0, 1, 2}, 9, {{0}}, 0},
        ShopCase{"no offers", HEROTYPE::HUMAN_WARRIOR, {}, 9, {}, std::nullopt}));

}  // namespace
