#pragma once

#include "engine/core/component.h"

// The decorative heroes shown while a match is being prepared; gone once it plays.
class LobbyHeroLoader : public engine::Component {
  public:
    void Update() override;
};
