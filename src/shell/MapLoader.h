#pragma once

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

// Puts one of the three battle backgrounds into the scene when created.
class MapLoader : public engine::Component {
  public:
    void Awake() override;
    // The background that was placed, or none when its resource is missing.
    engine::GameObject* background() const { return background_.get(); }

  private:
    engine::Ref<engine::GameObject> background_;
};
