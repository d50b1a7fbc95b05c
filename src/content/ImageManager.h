#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "battle/rules/BattleTypes.h"
#include "engine/core/component.h"
#include "engine/resources/assets.h"

// Icons by number: heroes, skills, buffs, items and the attack and armour classes are
// loaded from resources on first use and kept; rank emblems come from a list set in
// the scene. Also the names of the attack and armour classes.
class ImageManager : public engine::Component {
  public:
    static inline engine::Ref<ImageManager> current;

    static constexpr size_t kHeroIcons = 18;
    static constexpr size_t kSkillIcons = 60;
    static constexpr size_t kBuffIcons = 50;
    static constexpr size_t kItemIcons = 31;
    static constexpr size_t kTypeIcons = 4;

    // Rank emblems by tier (0..11), set in the scene; empty means not set.
    std::vector<engine::SpritePtr> RankImage;

    void Awake() override;

    engine::SpritePtr GetHeroImage(int index);
    engine::SpritePtr GetSkillImage(int index);
    engine::SpritePtr GetSkillBuffmage(int index);
    engine::SpritePtr GetItemImage(uint8_t index);
    engine::SpritePtr GetHeroAttackImage(HEROATTACKTYPE index);
    engine::SpritePtr GetHeroDeffenceImage(HERODEFFENCETYPE index);
    engine::SpritePtr GetRankImage(int rank) const;

    std::string GetHeroAttackString(HEROATTACKTYPE index) const;
    std::string GetHeroDeffenceString(HERODEFFENCETYPE index) const;

  private:
    // A cache entry that holds nothing is looked up again, so a picture that appears
    // later is found; an index outside the cache gives none.
    template <size_t N>
    engine::SpritePtr Lookup(std::array<engine::SpritePtr, N>& cache, int index, std::string_view prefix);

    std::array<engine::SpritePtr, kHeroIcons> m_HeroImage;
    std::array<engine::SpritePtr, kSkillIcons> m_SkillImage;
    std::array<engine::SpritePtr, kBuffIcons> m_BuffImage;
    std::array<engine::SpritePtr, kItemIcons> m_ItemImage;
    std::array<engine::SpritePtr, kTypeIcons> m_AttackImage;
    std::array<engine::SpritePtr, kTypeIcons> m_DeffenceImage;
};
