#pragma once

#include <vector>

#include "battle/rules/BattleTypes.h"
#include "engine/core/component.h"
#include "engine/core/prefab.h"

namespace engine {
class GameObject;
}

// A hero's row of buff icons, rebuilt from its buff list whenever that changes.
class HeroBuffUI : public engine::Component {
  public:
    engine::Ref<engine::GameObject> BuffSlotListPar;
    engine::PrefabRef BuffSlotTemplate;

    void ImageRefresh(const std::vector<HeroActorStateBuff>& buffs);
};
