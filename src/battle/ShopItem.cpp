#include "battle/ShopItem.h"

#include "base/random.h"
#include "battle/ShopItemSlot.h"
#include "engine/core/game_object.h"

namespace {
// Offers are drawn from 0 to 29: the last item of the table is never offered.
constexpr int kLastOffered = 29;
}  // namespace

void ShopItem::OnItemRefresh() {
    for (const auto& slot : ItemSlot) {
        // One draw per slot, so the gameplay stream does not depend on the scene.
        const auto item = static_cast<uint8_t>(random().gameplay.Int(0, kLastOffered));
        if (!slot) continue;
        slot->SetSlotData(item);
        slot->gameObject().SetActive(true);
    }
}
