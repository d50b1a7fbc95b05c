#pragma once

#include "engine/core/component.h"

// The start scene: applies the stored screen settings, then moves on to the lobby.
class StartingOption : public engine::Component {
  public:
    StartingOption();

    void Start() override;

  private:
    void NextLevel();
};
