#include "heroes/HeroBuffUI.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "heroes/HeroBuffSlotUI.h"

void HeroBuffUI::ImageRefresh(const std::vector<HeroActorStateBuff>& buffs) {
    if (!BuffSlotListPar) return;
    // Hidden at once so the row's layout drops them in this frame; freed at its end.
    for (const auto& child : BuffSlotListPar->children()) {
        if (child->destroyRequested()) continue;
        child->SetActive(false);
        scene().Destroy(*child);
    }
    if (!BuffSlotTemplate) return;
    for (const HeroActorStateBuff& buff : buffs) {
        engine::GameObject& icon = scene().Instantiate(*BuffSlotTemplate, BuffSlotListPar.get());
        if (auto* slot = icon.GetComponentInChildren<HeroBuffSlotUI>(true))
            slot->SetBuffImage(buff.BUFFINDEX, buff.TurnCount);
    }
}
