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
// buff's amount or a skill's name, with a small picture. It lives on the root of a
// copy of the damage text template under the screen canvas.
class WorldDamageText : public engine::Component {
  public:
    // Following the hero only moves the text on screen; its life ends by its timer.
    static constexpr bool kOnlyDraws = true;
    static constexpr float kLifeSeconds = 1.0f;
    static constexpr float kRise = 1.5f;        // world units above the followed point
    static constexpr float kBobSpeed = 4.0f;    // radians per second
    static constexpr float kDriftRange = 0.5f;  // start of the sideways offset, either way

    engine::Ref<engine::Text> txt;
    engine::Ref<engine::Image> DamageIcon;
    std::vector<engine::SpritePtr> DamageImageArray;

    void Awake() override;
    void LateUpdate() override;
    void OnDamageText(int damage, engine::GameObject* pos, float up_index, float Colors);
    void OnDamageText(const std::string& msg, engine::GameObject* pos, float up_index);
    void SetDamageImage(int index);

    engine::GameObject* createpoint() const { return Createpoint.get(); }
    float upIndex() const { return UpIndex; }
    float dir() const { return Dir; }

  private:
    void Begin(engine::GameObject* pos, float up_index);
    engine::Ref<engine::GameObject> Createpoint;
    float UpIndex = 0;
    float Dir = 0;
};
