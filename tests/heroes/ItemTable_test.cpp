/*
 * Checks the item rules against a table written out by hand: what each item adds to a hero's
 * record, its price, its name message and its description. GetItemData changes the record it is
 * given, so tests run it on a known record and compare the whole result, which also catches
 * changes to fields the item should leave alone. Numbers above 30 are no items, and the tests pin
 * down what each function returns for them. Label replaces the message lookup and makes message
 * numbers visible in the texts.
 */
#include "heroes/tables/ItemTable.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using rules::GetItemData;

// One raised stat. The pointer to member lets a table row name the field as data, so a single loop
// can apply any row.
struct Amount {
    float HeroData::*field;
    float value;
};

// What is expected of one item. Fields missing from adds must stay unchanged, because the test
// compares complete records.
struct ItemRow {
    int item;
    int name_message;
    std::vector<Amount> adds;
    int price;
};

// The item table, row by row.
const std::vector<ItemRow> kExpected = {
    {0, 83, {{&HeroData::MaxHp, 50}}, 2},                                    // "Health Belt"
    {1, 84, {{&HeroData::MaxHp, 80}}, 3},                                    // "Giant's Belt"
    {2, 85, {{&HeroData::PDamage, 7}}, 2},                                   // "HeroSword"
    {3, 86, {{&HeroData::PDamage, 12}}, 4},                                  // "LegendSword"
    {4, 87, {{&HeroData::MDamage, 7}}, 2},                                   // "ManaStaff"
    {5, 88, {{&HeroData::MDamage, 12}}, 4},                                  // "MagicStaff"
    {6, 89, {{&HeroData::PDamage, 3}, {&HeroData::MDamage, 3}}, 2},          // "Eye Axe"
    {7, 90, {{&HeroData::PDamage, 6}, {&HeroData::MDamage, 6}}, 4},          // "Ice Axe"
    {8, 91, {{&HeroData::PDeffence, 40}}, 2},                                // "Steel armor"
    {9, 92, {{&HeroData::PDeffence, 70}}, 3},                                // "Magic armor"
    {10, 93, {{&HeroData::MDeffence, 40}}, 2},                               // "Magic Cloak"
    {11, 94, {{&HeroData::MDeffence, 70}}, 3},                               // "Wool cloak"
    {12, 95, {{&HeroData::PDeffence, 20}, {&HeroData::MDeffence, 20}}, 2},   // "Blue jacket"
    {13, 96, {{&HeroData::PDeffence, 34}, {&HeroData::MDeffence, 34}}, 3},   // "Jacket of the sun"
    {14, 97, {{&HeroData::PDamage, 5}, {&HeroData::PCPen, 30}}, 3},          // "Sharp spear"
    {15, 98, {{&HeroData::MDamage, 5}, {&HeroData::MCPen, 30}}, 3},          // "Magic spear"
    {16, 99, {{&HeroData::PCPen, 30}, {&HeroData::MCPen, 30}}, 3},           // "Arrow"
    {17, 100, {{&HeroData::PPen, 0.3f}}, 2},                                 // "Wooden crossbow"
    {18, 101, {{&HeroData::MPen, 0.3f}}, 2},                                 // "Magic bow"
    {19, 102, {{&HeroData::PPen, 0.2f}, {&HeroData::MPen, 0.2f}}, 3},        // "Special crossbow"
    {20, 103, {{&HeroData::HpRecovery, 0.05f}}, 2},                          // "Copper Ring"
    {21, 104, {{&HeroData::HpRecovery, 0.08f}}, 3},                          // "Fine ring"
    {22, 105, {{&HeroData::MaxHp, 40}, {&HeroData::HpRecovery, 0.04f}}, 3},  // "Ring of Blessing"
    {23, 106, {{&HeroData::HpSteal, 0.14f}}, 2},                             // "Tooth necklace"
    {24, 107, {{&HeroData::HpSteal, 0.28f}}, 3},                             // "Blood necklace"
    {25, 108, {{&HeroData::MDamage, 5}, {&HeroData::HpSteal, 0.08f}}, 3},    // "Magic Gloves"
    {26, 109, {{&HeroData::PDamage, 5}, {&HeroData::HpSteal, 0.08f}}, 3},    // "Steel Gloves"
    {27, 110, {{&HeroData::MaxHp, 25}, {&HeroData::MDamage, 5}}, 3},         // "Magic Helm"
    {28, 111, {{&HeroData::MaxHp, 25}, {&HeroData::PDamage, 5}}, 3},         // "Physical helmet"
    {29, 112, {{&HeroData::MaxHp, 25}, {&HeroData::PDeffence, 15}}, 3},      // "Health Helm"
    {30, 113, {{&HeroData::MaxHp, 25}, {&HeroData::MDeffence, 15}}, 3},      // "Stamina Helm"
};

// Stands in for the message lookup: number 73 becomes "[73]", so expected texts depend on no
// language.
std::string Label(int id) {
    return "[" + std::to_string(id) + "]";
}

// A record whose fields are all distinct, so an item adding to the wrong field shows.
HeroData Marked() {
    // Starting from values other than zero also tells adding from overwriting: item 0 must give
    // 1050, not 50.
    HeroData data;
    data.MaxHp = 1000;
    data.MaxSp = 2000;
    data.PDamage = 3000;
    data.MDamage = 4000;
    data.PDeffence = 5000;
    data.MDeffence = 6000;
    data.PPen = 7000;
    data.MPen = 8000;
    data.PCPen = 9000;
    data.MCPen = 10000;
    data.HpRecovery = 11000;
    data.HpSteal = 12000;
    // Set as well, so that an item changing either type would fail the comparison.
    data.ATTACKYTYPE = HEROATTACKTYPE::SIEGE;
    data.DEFFENCETYPE = HERODEFFENCETYPE::HEAVY;
    return data;
}

TEST(ItemTable, EveryItemAddsItsAmountsAndHasItsPriceAndName) {
    // Items 0 to 30 make 31 rows; a row lost from the table would otherwise go unnoticed.
    ASSERT_EQ(kExpected.size(), 31u);
    for (const ItemRow& row : kExpected) {
        SCOPED_TRACE("item " + std::to_string(row.item));
        const auto item = static_cast<uint8_t>(row.item);
        // Built by the same float additions the item should make, so exact comparison works even
        // for amounts such as 0.3. For item 14 the record ends with PDamage 3005 and PCPen 9030.
        HeroData expected = Marked();
        for (const Amount& add : row.adds)
            expected.*add.field += add.value;
        HeroData data = Marked();
        GetItemData(data, item);
        EXPECT_EQ(data, expected);
        EXPECT_EQ(rules::GetItemPrice(item), row.price);
        EXPECT_EQ(rules::ItemNameMessage(item), row.name_message);
    }
}

TEST(ItemTable, NumbersAboveThirtyAddNothingAndCostOneHundred) {
    // 31 is the first number past the table and 255 the largest that fits the uint8_t parameter.
    for (int item : {31, 32, 100, 200, 255}) {
        HeroData data = Marked();
        GetItemData(data, static_cast<uint8_t>(item));
        EXPECT_EQ(data, Marked()) << item;
        EXPECT_EQ(rules::GetItemPrice(static_cast<uint8_t>(item)), 100) << item;
        EXPECT_EQ(rules::GetContentsText(static_cast<uint8_t>(item), Label), "") << item;
        // Name messages follow the number plus 83 with no upper limit, so these numbers still give
        // a message number although they have no description.
        EXPECT_EQ(rules::ItemNameMessage(static_cast<uint8_t>(item)), item + 83) << item;
    }
}

TEST(ItemTable, ItemListsAddUpInAnyOrder) {
    struct Case {
        std::vector<uint8_t> items;
        float max_hp, p_damage;
    };
    // Repeated items count each time, so two of item 0 give 100. Items 28 and 0 give 25 + 50 = 75
    // HP and 5 damage in either order, and 31 and 255 add nothing.
    const Case cases[] = {
        {{}, 0, 0}, {{0, 0}, 100, 0}, {{28, 0}, 75, 5}, {{0, 28}, 75, 5}, {{28, 31, 255}, 25, 5},
    };
    for (const Case& c : cases) {
        HeroData data;
        rules::AddItemState(data, c.items);
        // The totals are assigned, not added, so this relies on MaxHp and PDamage being zero in a
        // default record.
        HeroData expected;
        expected.MaxHp = c.max_hp;
        expected.PDamage = c.p_damage;
        EXPECT_EQ(data, expected) << c.items.size();
    }
}

TEST(ItemTable, DescriptionsListEachRaisedStat) {
    // Flat and fractional penetration share a message and differ only in the percent sign: item 14
    // shows [79] +30, item 17 shows [79] +30%. Fractions are multiplied by 100, so 0.05 reads 5%.
    // Lines end with a line break except the HpSteal line, which has none.
    const std::pair<int, std::string> cases[] = {
        {0, "[73] +50\n"},
        {14, "[75] +5\n[79] +30\n"},
        {16, "[79] +30\n[80] +30\n"},
        {17, "[79] +30%\n"},
        {19, "[79] +20%\n[80] +20%\n"},
        {20, "[81] +5%\n"},
        {21, "[81] +8%\n"},
        {22, "[73] +40\n[81] +4%\n"},
        {23, "[82] +14%"},
        {24, "[82] +28%"},
        {25, "[76] +5\n[82] +8%"},
        {13, "[77] +34\n[78] +34\n"},
        {30, "[73] +25\n[78] +15\n"},
    };
    for (const auto& [item, text] : cases) {
        EXPECT_EQ(rules::GetContentsText(static_cast<uint8_t>(item), Label), text) << item;
    }
}

TEST(ItemTable, NameAndIconRecord) {
    // The record gathers the results of the separate lookups: message 22 + 83 = 105 for the name,
    // the description text, a sprite path made from the number, and the price.
    const ItemDataInfo info = rules::GetItemNameNSprite(22, Label);
    EXPECT_EQ(info.ItemName, "[105]");
    EXPECT_EQ(info.ItemContenets, "[73] +40\n[81] +4%\n");
    EXPECT_EQ(info.ItemSprite, "ItemIcon/22");
    EXPECT_EQ(info.Price, 3);

    // A number without an item still gets a complete record: name message 31 + 83 = 114, a sprite
    // path, no description and the price of 100.
    const ItemDataInfo invalid = rules::GetItemNameNSprite(31, Label);
    EXPECT_EQ(invalid.ItemName, "[114]");
    EXPECT_EQ(invalid.ItemContenets, "");
    EXPECT_EQ(invalid.ItemSprite, "ItemIcon/31");
    EXPECT_EQ(invalid.Price, 100);

    // 255 + 83 is 338, so the sum must not be cut back to a byte, which would give 82.
    EXPECT_EQ(rules::GetItemNameNSprite(255, Label).ItemName, "[338]");
}

TEST(ItemTable, RealItemsCostTwoToFour) {
    // Keeps real prices well apart from the 100 given to numbers that are no item.
    for (int item = 0; item <= 30; ++item) {
        const int price = rules::GetItemPrice(static_cast<uint8_t>(item));
        EXPECT_GE(price, 2) << item;
        EXPECT_LE(price, 4) << item;
    }
}

}  // namespace
