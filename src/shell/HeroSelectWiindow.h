#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/prefab.h"

namespace engine {
class GameObject;
}
class HeroSelectSlot;

// The roster window: the nine floors of the player's board and the picker of hero
// kinds. Every change is stored at once.
class HeroSelectWiindow : public engine::Component {
  public:
    static inline engine::Ref<HeroSelectWiindow> current;

    std::vector<engine::Ref<HeroSelectSlot>> SlotArray;  // floors 0 to 8
    engine::PrefabRef HeroSlotPrefab;                    // one picker entry (a HeroSelectSlot)
    engine::Ref<engine::GameObject> HeroSelectParTrans;
    // Places picker entry n (0 first) where the layout wants it; unset, the entries'
    // parent stacks them by its layout group.
    std::function<void(engine::GameObject& entry, int n)> PlaceEntry;
    bool FirstCheck = false;
    engine::Ref<engine::GameObject> HeroSelectWindow;  // the picker
    int selectSlotIndex = 0;

    void Awake() override;
    void OnEnable() override;
    void SetSelectSlotIndex(int index);
    void OnEquipClick(int herotype);
};
