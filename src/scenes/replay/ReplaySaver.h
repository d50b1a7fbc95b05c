#pragma once

#include "engine/core/component.h"

// Saves the match the battle scene plays as a replay in the profile's folder once it ends (or when the
// scene goes before it ended), when the program keeps replays.
class ReplaySaver : public engine::Component {
  public:
    void Update() override;
    void OnDestroy() override;

  private:
    void Save();
};
