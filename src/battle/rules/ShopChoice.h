#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "battle/rules/BattleTypes.h"

namespace rules {

// Gold each player has at the start of a match.
constexpr int kStartGold = 3;

// One offer of the shop as a buyer sees it: the item and whether it is still shown
// (a bought offer stays hidden until the next refresh).
struct ShopOffer {
    uint8_t item = 0;
    bool shown = true;
};

// Whether an item gives the hero anything: an item whose whole gain is damage,
// piercing or penetration of the kind the hero does not deal (physical for a hero
// whose base magic damage is higher, magic otherwise) is of no use to it.
bool ItemUsefulFor(HEROTYPE kind, uint8_t item);

// The offer a sensible buyer takes for the acting hero: among the shown offers the
// gold pays for and the hero can use, the dearest (prices follow strength in the
// item table), the first one on equal prices. None when the hero's equipment is
// full or nothing fits.
std::optional<size_t> ChooseShopOffer(HEROTYPE kind, const std::vector<uint8_t>& equipped, int32_t gold,
                                      const std::vector<ShopOffer>& offers);

}  // namespace rules
