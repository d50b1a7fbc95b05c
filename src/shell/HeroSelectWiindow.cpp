/*
 * Builds the roster slots and one picker entry per hero kind on the first enable, then serves a
 * two-step choice. SetSelectSlotIndex remembers the floor and opens the picker; OnEquipClick
 * stores the kind at that floor, refreshes its slot and closes the picker. Both steps share
 * selectSlotIndex, so the floor has to be set before the click arrives.
 */
#include "shell/HeroSelectWiindow.h"

#include "battle/rules/BattleTypes.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/singleton.h"
#include "profile/PlayDataManager.h"
#include "shell/HeroSelectSlot.h"

namespace {
constexpr int kFirstKind = static_cast<int>(HEROTYPE::HUMAN_WARRIOR);
constexpr int kLastKind = static_cast<int>(HEROTYPE::CREEP_MELEE);
}  // namespace

void HeroSelectWiindow::Awake() {
    engine::ClaimCurrent(current, this, log(), "Not Single HeroSelectWiindow");
}

void HeroSelectWiindow::OnEnable() {
    // Built on the first showing; later showings keep what the slots show.
    if (FirstCheck) return;
    for (size_t i = 0; i < SlotArray.size(); ++i) {
        if (!SlotArray[i]) continue;
        // The number is set before OnRefresh, so the refresh already finds its floor.
        SlotArray[i]->m_HeroSlotNum = static_cast<int>(i);
        SlotArray[i]->OnRefresh();
    }
    if (HeroSlotPrefab && HeroSelectParTrans) {
        // Walks the enum by value, so the kinds between the first and the last must stay
        // contiguous.
        for (int kind = kFirstKind; kind <= kLastKind; ++kind) {
            engine::GameObject& entry = scene().Instantiate(*HeroSlotPrefab, HeroSelectParTrans.get());
            entry.SetAsLastSibling();
            if (PlaceEntry) PlaceEntry(entry, kind - kFirstKind);
            if (auto* slot = entry.GetComponent<HeroSelectSlot>())
                slot->OnInitHeroSlot(static_cast<HEROTYPE>(kind));
        }
    }
    FirstCheck = true;
}

void HeroSelectWiindow::SetSelectSlotIndex(int index) {
    selectSlotIndex = index;
    if (HeroSelectWindow) HeroSelectWindow->SetActive(true);
}

void HeroSelectWiindow::OnEquipClick(int herotype) {
    if (PlayDataManager* data = PlayDataManager::current.get()) {
        // A full roster takes no sixth hero: the floor is stored empty instead.
        const HEROTYPE stored = data->GetEquipMaxCheck() ? HEROTYPE::NONE : static_cast<HEROTYPE>(herotype);
        data->SetEquipHeroList(stored, selectSlotIndex);
    }
    // SetSelectSlotIndex accepts any index, so the range is checked here before the array is
    // touched.
    if (selectSlotIndex >= 0 && selectSlotIndex < static_cast<int>(SlotArray.size()) &&
        SlotArray[static_cast<size_t>(selectSlotIndex)])
        SlotArray[static_cast<size_t>(selectSlotIndex)]->OnRefresh();
    if (HeroSelectWindow) HeroSelectWindow->SetActive(false);
}
