#pragma once

#include <array>
#include <string>
#include <vector>

#include "battle/HudPorts.h"
#include "battle/rules/BattleTypes.h"
#include "engine/core/component.h"
#include "engine/resources/assets.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class HeroActor;
class HeroBattleTypeUI;
class ItemInvenSlot;

// The acting-hero panel: portrait, equipment, total stats, classes, gold and the
// shop buttons.
class SelectHeroInfo : public engine::Component, public HudHeroPanel {
  public:
    engine::SpritePtr EmptyImage;
    engine::Ref<engine::Image> HeroImage;
    std::array<engine::Ref<engine::Text>, 8> StateText;
    std::vector<engine::Ref<ItemInvenSlot>> ItemImage;
    engine::Ref<engine::Text> PriceText;
    engine::Ref<engine::Button> BuyBtn;
    engine::Ref<engine::GameObject> BuyBtn2;
    std::array<engine::Ref<HeroBattleTypeUI>, 2> battletypeimage;

    void Awake() override;
    // Redraws the panel for the hero, shows it, and returns the hero's total stats.
    // Without a hero nothing changes and the totals are all zero.
    HeroData OnRefresh(HeroActor* hero) override;
    void DisableShopBtn() override;

    // The eight stat lines of the totals: attacks and defences, then flat and
    // percentage penetration ("10:12%"), hit point recovery and life steal.
    static std::array<std::string, 8> StatLines(const HeroData& totals);
};
