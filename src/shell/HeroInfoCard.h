#pragma once

#include <array>
#include <string>

#include "battle/rules/BattleTypes.h"
#include "engine/core/component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class HeroBattleTypeUI;
class UsingSkillicon;

// The roster's hero card beside the picker: the pointed-at hero kind's portrait, name
// (race and class), attack and armour classes, health, attack and defences, and its
// four skills with icons and the battle's tooltips. Its foot line says what a click
// on the pointed-at floor does, and why a sixth hero cannot be placed.
class HeroInfoCard : public engine::Component {
  public:
    engine::Ref<engine::Image> Portrait;
    engine::Ref<engine::Text> NameText;
    engine::Ref<HeroBattleTypeUI> AttackType;
    engine::Ref<HeroBattleTypeUI> DefenceType;
    engine::Ref<engine::Text> StatNames;   // one line per stat
    engine::Ref<engine::Text> StatValues;  // the same lines' numbers
    std::array<engine::Ref<UsingSkillicon>, 4> Skills;
    engine::Ref<engine::Text> Footer;
    engine::Ref<engine::GameObject> Picker;             // the roster's hero picker
    engine::Ref<engine::GameObject> PickerPlaceholder;  // in the picker's place while it is closed

    void Start() override;
    void Update() override;

    void Show(HEROTYPE type);
    HEROTYPE Shown() const { return shown_; }
    // The pointer is over a floor (`floor` set) or a picker entry holding `type`;
    // Leave when it goes.
    void Hover(HEROTYPE type, bool floor);
    void Leave();

  private:
    std::string FooterText() const;

    HEROTYPE shown_ = HEROTYPE::NONE;
    bool hovering_ = false;
    bool hover_floor_ = false;
    HEROTYPE hover_type_ = HEROTYPE::NONE;
};
