#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

// Shows `Notice` over the whole screen while the screen is a phone held upright (the
// platform holds the game's input back meanwhile), and hides it once the phone is turned.
class TurnPhoneNotice : public engine::Component {
  public:
    engine::Ref<engine::GameObject> Notice;

    void Update() override;
};
