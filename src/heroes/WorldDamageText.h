#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/resources/assets.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// One floating text over a hero for one second: a damage or heal number, "Miss", a
// buff's amount or a skill's name, with a small picture.
class WorldDamageText : public engine::Component {
  public:
    engine::Ref<engine::Text> txt;
    engine::Ref<engine::Image> DamageIcon;
    std::vector<engine::SpritePtr> DamageImageArray;

    void LateUpdate() override;
    void OnDamageText(int _Damage, engine::GameObject* pos, float _UpIndex, float Colors);
    void OnDamageText(const std::string& _Msg, engine::GameObject* pos, float _UpIndex);
    void SetDamageImage(int index);

  private:
    void Begin(engine::GameObject* pos, float up_index);
    engine::Ref<engine::GameObject> Createpoint;
    float UpIndex = 0;
    float Dir = 0;
};
