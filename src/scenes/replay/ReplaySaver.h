#pragma once

#include "engine/core/component.h"
#include "scenes/replay/TurnClock.h"

// Saves the match the battle scene plays as a replay in the profile's folder once it ends (or when the
// scene goes before it ended, noting how long it was played, so that its replay stops there too), when
// the program keeps replays. It notes how far into its turn each of the player's choices came, so that
// the replay makes it as late. It updates after the battle controller.
class ReplaySaver : public engine::Component {
  public:
    void Update() override;
    void OnDestroy() override;

  private:
    void Save();

    TurnClock clock_;
};
