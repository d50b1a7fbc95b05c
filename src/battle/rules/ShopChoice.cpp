/*
 * Judges whether an item helps a hero and picks the offer to take for it. ChooseShopOffer goes
 * once through the offers, drops those that are hidden, too dear or useless by ItemUsefulFor, and
 * returns an index into the list; nothing is bought here.
 */
#include "battle/rules/ShopChoice.h"

#include "battle/rules/HeroEquipment.h"
#include "heroes/tables/HeroDataTable.h"
#include "heroes/tables/ItemTable.h"

namespace rules {

bool ItemUsefulFor(HEROTYPE kind, uint8_t item) {
    HeroData gain;
    GetItemData(gain, item);
    const bool general = gain.MaxHp > 0 || gain.MaxSp > 0 || gain.PDeffence > 0 || gain.MDeffence > 0 ||
                         gain.HpRecovery > 0 || gain.HpSteal > 0;
    if (general) return true;
    const HeroData base = GetHeroData(kind);
    // Equal base damages count as physical.
    const bool magic_dealer = base.MDamage > base.PDamage;
    const bool physical_gain = gain.PDamage > 0 || gain.PPen > 0 || gain.PCPen > 0;
    const bool magic_gain = gain.MDamage > 0 || gain.MPen > 0 || gain.MCPen > 0;
    return magic_dealer ? magic_gain : physical_gain;
}

std::optional<size_t> ChooseShopOffer(HEROTYPE kind, const std::vector<uint8_t>& equipped, int32_t gold,
                                      const std::vector<ShopOffer>& offers) {
    if (EquipMaxCheck(equipped)) return std::nullopt;
    std::optional<size_t> best;
    int32_t best_price = 0;
    for (size_t i = 0; i < offers.size(); ++i) {
        const ShopOffer& offer = offers[i];
        const int32_t price = GetItemPrice(offer.item);
        if (!offer.shown || price > gold || !ItemUsefulFor(kind, offer.item)) continue;
        // With 5 gold and usable offers priced 3, 5, 5 and 6, index 1 wins. Testing `best` first
        // lets an offer priced 0 be taken too.
        if (!best || price > best_price) {
            best = i;
            best_price = price;
        }
    }
    return best;
}

}  // namespace rules
