#pragma once

#include <optional>

#include "battle/rules/BattleTypes.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Image;
}
class HeroActor;

// On a hero's overhead display: paints the HP fill and the order badge's rim in the
// colours of the hero's side (the player's own heroes green, the opponent's red), so
// the two teams tell apart at a glance. The team is read from the hero each frame, as
// a hero template is built before the battle gives its copy a side.
class OverheadTeamColour : public engine::Component {
  public:
    static constexpr bool kOnlyDraws = true;
    static inline const engine::Vec4 kOwnHp{0.30f, 0.82f, 0.30f, 1.0f};
    static inline const engine::Vec4 kEnemyHp{0.90f, 0.22f, 0.18f, 1.0f};
    static inline const engine::Vec4 kOwnRim{0.42f, 0.90f, 0.42f, 1.0f};
    static inline const engine::Vec4 kEnemyRim{1.0f, 0.36f, 0.30f, 1.0f};

    engine::Ref<engine::Image> HpFill;
    engine::Ref<engine::Image> BadgeRim;

    void Awake() override;
    void LateUpdate() override;

  private:
    engine::Ref<HeroActor> hero_;
    std::optional<TeamIndex> shown_;
};
