#pragma once

#include <vector>

#include "battle/rules/BattleTypes.h"
#include "engine/core/component.h"
#include "engine/core/prefab.h"

namespace engine {
class GameObject;
}
class UsingSkillicon;

// The skill bar: four skill buttons of the acting hero with their tooltips. It is
// shown and hidden through its game object; hiding it hides the tooltip window too.
class SelectHeroSkillUI : public engine::Component {
  public:
    static inline engine::Ref<SelectHeroSkillUI> current;

    engine::PrefabRef ButtonTemplate;
    engine::Ref<engine::GameObject> SkillBtnArrayParant;
    std::vector<engine::Ref<UsingSkillicon>> SkillbtnList;

    void Awake() override;
    void OnDisable() override;
    void SelectHeroUIPrintng(HEROTYPE kind, const HeroData& totals);
    void AddSkill(HEROTYPE kind, int index, const HeroData& totals);
    void SelectHeroUIRefresh(HEROTYPE kind, const HeroData& totals);
    void SkillAllClear();
    void AllSkillBtnDisable();
};
