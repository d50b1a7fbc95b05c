/*
 * Builds a hero's stats on a fresh copy of the base record, so repeated calls do not pile up. Both
 * variants share the item step and the final clamp and differ only in the buffs.
 */
#include "battle/rules/HeroTotals.h"

#include "heroes/tables/BuffState.h"
#include "heroes/tables/HeroDataTable.h"
#include "heroes/tables/ItemTable.h"

namespace rules {
namespace {

void ClampAttacks(HeroData& data) {
    if (data.PDamage < 0) data.PDamage = 0;
    if (data.MDamage < 0) data.MDamage = 0;
}

}  // namespace

HeroData GetTotalHeroState(HEROTYPE kind, const std::vector<HeroActorStateBuff>& buffs,
                           const std::vector<uint8_t>& items) {
    HeroData data = GetHeroData(kind);
    AddBuffState(data, buffs);
    AddItemState(data, items);
    // Runs last, so an attack that is negative only between the steps is not raised too early.
    ClampAttacks(data);
    return data;
}

HeroData GetTotalHeroNoneBuffState(HEROTYPE kind, const std::vector<uint8_t>& items) {
    HeroData data = GetHeroData(kind);
    AddItemState(data, items);
    ClampAttacks(data);
    return data;
}

}  // namespace rules
