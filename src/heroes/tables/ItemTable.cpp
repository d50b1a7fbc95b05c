/*
 * Holds the shop items' amounts and prices in one constant table and answers every item query from
 * it. GetItemData is the one place that turns a row into hero stats; AddItemState repeats it over
 * a list, and GetContentsText runs it on an empty record to see what the item raises, so
 * descriptions and real effects cannot drift apart. GetItemNameNSprite gathers price, name,
 * description and icon path into one record. Nothing here changes after start-up, and texts come
 * only from the lookup passed in.
 */
#include "heroes/tables/ItemTable.h"

#include <array>

#include "base/numbers.h"

namespace rules {
namespace {

constexpr int kNameMessageOffset = 83;
constexpr int32_t kInvalidItemPrice = 100;

// Amounts default to 0, so a row names only what it raises. p_pen, m_pen, hp_recovery and hp_steal
// are fractions (0.3 is shown as 30%); the other stats are flat points. Designated initialisers
// must follow the declaration order, so reordering these fields breaks rows that name several.
struct ItemRow {
    float max_hp = 0;
    float p_damage = 0;
    float m_damage = 0;
    float p_deffence = 0;
    float m_deffence = 0;
    float p_pen = 0;
    float m_pen = 0;
    float p_cpen = 0;
    float m_cpen = 0;
    float hp_recovery = 0;
    float hp_steal = 0;
    int32_t price = 0;
};

// Lets the table put the price first although it is the last field; a price set inside the row
// itself is overwritten.
constexpr ItemRow MakeRow(int32_t price, ItemRow row) {
    row.price = price;
    return row;
}

// Indexed by item number. Designated fields name what each item raises.
constexpr std::array<ItemRow, kItemCount> kItems{{
    MakeRow(2, {.max_hp = 50}),                        // 0 Health Belt
    MakeRow(3, {.max_hp = 80}),                        // 1 Giant's Belt
    MakeRow(2, {.p_damage = 7}),                       // 2 HeroSword
    MakeRow(4, {.p_damage = 12}),                      // 3 LegendSword
    MakeRow(2, {.m_damage = 7}),                       // 4 ManaStaff
    MakeRow(4, {.m_damage = 12}),                      // 5 MagicStaff
    MakeRow(2, {.p_damage = 3, .m_damage = 3}),        // 6 Eye Axe
    MakeRow(4, {.p_damage = 6, .m_damage = 6}),        // 7 Ice Axe
    MakeRow(2, {.p_deffence = 40}),                    // 8 Steel armor
    MakeRow(3, {.p_deffence = 70}),                    // 9 Magic armor
    MakeRow(2, {.m_deffence = 40}),                    // 10 Magic Cloak
    MakeRow(3, {.m_deffence = 70}),                    // 11 Wool cloak
    MakeRow(2, {.p_deffence = 20, .m_deffence = 20}),  // 12 Blue jacket
    MakeRow(3, {.p_deffence = 34, .m_deffence = 34}),  // 13 Jacket of the sun
    MakeRow(3, {.p_damage = 5, .p_cpen = 30}),         // 14 Sharp spear
    MakeRow(3, {.m_damage = 5, .m_cpen = 30}),         // 15 Magic spear
    MakeRow(3, {.p_cpen = 30, .m_cpen = 30}),          // 16 Arrow
    MakeRow(2, {.p_pen = 0.3f}),                       // 17 Wooden crossbow
    MakeRow(2, {.m_pen = 0.3f}),                       // 18 Magic bow
    MakeRow(3, {.p_pen = 0.2f, .m_pen = 0.2f}),        // 19 Special crossbow
    MakeRow(2, {.hp_recovery = 0.05f}),                // 20 Copper Ring
    MakeRow(3, {.hp_recovery = 0.08f}),                // 21 Fine ring
    MakeRow(3, {.max_hp = 40, .hp_recovery = 0.04f}),  // 22 Ring of Blessing
    MakeRow(2, {.hp_steal = 0.14f}),                   // 23 Tooth necklace
    MakeRow(3, {.hp_steal = 0.28f}),                   // 24 Blood necklace
    MakeRow(3, {.m_damage = 5, .hp_steal = 0.08f}),    // 25 Magic Gloves
    MakeRow(3, {.p_damage = 5, .hp_steal = 0.08f}),    // 26 Steel Gloves
    MakeRow(3, {.max_hp = 25, .m_damage = 5}),         // 27 Magic Helm
    MakeRow(3, {.max_hp = 25, .p_damage = 5}),         // 28 Physical helmet
    MakeRow(3, {.max_hp = 25, .p_deffence = 15}),      // 29 Health Helm
    MakeRow(3, {.max_hp = 25, .m_deffence = 15}),      // 30 Stamina Helm
}};

// Label messages of the description.
constexpr int kHealthLabel = 73;
constexpr int kSpLabel = 74;
constexpr int kAttackLabel = 75;
constexpr int kAbilityLabel = 76;
constexpr int kArmorLabel = 77;
constexpr int kResistLabel = 78;
constexpr int kArmorPiercingLabel = 79;
constexpr int kMagicPiercingLabel = 80;
constexpr int kRegenLabel = 81;
constexpr int kLifeStealLabel = 82;

// One possible line of a description: the stat to read, its label message, whether to show it
// times 100, and the text that closes it.
struct ContentsPart {
    float HeroData::*field;
    int label;
    bool percent;
    const char* ending;
};

// The order here is the order of lines in the description. Fractional and flat piercing share a
// label and differ only in the percent sign. Life steal ends without a line break because it comes
// last; an entry added after it would run on in the same line.
constexpr std::array<ContentsPart, 12> kContentsParts{{
    {&HeroData::MaxHp, kHealthLabel, false, "\n"},
    {&HeroData::MaxSp, kSpLabel, false, "\n"},
    {&HeroData::PDamage, kAttackLabel, false, "\n"},
    {&HeroData::MDamage, kAbilityLabel, false, "\n"},
    {&HeroData::PDeffence, kArmorLabel, false, "\n"},
    {&HeroData::MDeffence, kResistLabel, false, "\n"},
    {&HeroData::PPen, kArmorPiercingLabel, true, "%\n"},
    {&HeroData::MPen, kMagicPiercingLabel, true, "%\n"},
    {&HeroData::PCPen, kArmorPiercingLabel, false, "\n"},
    {&HeroData::MCPen, kMagicPiercingLabel, false, "\n"},
    {&HeroData::HpRecovery, kRegenLabel, true, "%\n"},
    {&HeroData::HpSteal, kLifeStealLabel, true, "%"},
}};

}  // namespace

// Amounts add up, fractions included: items 17 and 19 together raise PPen by 0.3 + 0.2 = 0.5. The
// range check must stay ahead of the table access, since a byte can reach 255 and the table ends
// at 30. A new stat in ItemRow has no effect until it is added here too.
void GetItemData(HeroData& data, uint8_t itemnum) {
    if (itemnum >= kItemCount) return;
    const ItemRow& item = kItems[itemnum];
    data.MaxHp += item.max_hp;
    data.PDamage += item.p_damage;
    data.MDamage += item.m_damage;
    data.PDeffence += item.p_deffence;
    data.MDeffence += item.m_deffence;
    data.PPen += item.p_pen;
    data.MPen += item.m_pen;
    data.PCPen += item.p_cpen;
    data.MCPen += item.m_cpen;
    data.HpRecovery += item.hp_recovery;
    data.HpSteal += item.hp_steal;
}

void AddItemState(HeroData& data, const std::vector<uint8_t>& m_ItemList) {
    for (uint8_t itemnum : m_ItemList)
        GetItemData(data, itemnum);
}

int32_t GetItemPrice(uint8_t itemnum) {
    return itemnum < kItemCount ? kItems[itemnum].price : kInvalidItemPrice;
}

int ItemNameMessage(uint8_t itemnum) {
    return static_cast<int>(itemnum) + kNameMessageOffset;
}

std::string ItemIconPath(uint8_t itemnum) {
    return "ItemIcon/" + base::Decimal(itemnum);
}

// Relies on a new HeroData holding 0 in the listed stats, as anything above 0 is printed as the
// item's doing. Item 14 gives message 75 with " +5", then message 79 with " +30", each on its own
// line. Without a lookup the labels are empty but the numbers remain.
std::string GetContentsText(uint8_t itemnum, const MessageLookup& msg) {
    HeroData data;
    GetItemData(data, itemnum);
    std::string text;
    for (const ContentsPart& part : kContentsParts) {
        const float value = data.*part.field;
        // Leaves out stats the item does not raise; a negative amount would be left out as well.
        if (!(value > 0)) continue;
        const float shown = part.percent ? value * 100.0f : value;
        text += msg ? msg(part.label) : std::string();
        text += " +";
        text += base::FormatGeneral7(shown);
        text += part.ending;
    }
    return text;
}

// Works for any byte: item 14 gets price 3, name message 97 and "ItemIcon/14", while 200 gets
// price 100, name message 283, an empty description and "ItemIcon/200".
ItemDataInfo GetItemNameNSprite(uint8_t itemnum, const MessageLookup& msg) {
    ItemDataInfo info;
    info.Price = GetItemPrice(itemnum);
    info.ItemName = msg ? msg(ItemNameMessage(itemnum)) : std::string();
    info.ItemContenets = GetContentsText(itemnum, msg);
    info.ItemSprite = ItemIconPath(itemnum);
    return info;
}

}  // namespace rules
