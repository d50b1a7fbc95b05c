#pragma once

#include <string>

#include "battle/rules/BattleTypes.h"
#include "engine/core/component.h"
#include "engine/resources/assets.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// An attack-class or armour-class label of the acting-hero panel: name and picture.
class HeroBattleTypeUI : public engine::Component {
  public:
    engine::Ref<engine::Text> TypeName;
    engine::Ref<engine::Image> TypeImage;

    void OnUiSetting(const std::string& text, engine::SpritePtr image);
    void OnSetting(HEROATTACKTYPE type);
    void OnSetting(HERODEFFENCETYPE type);
};
