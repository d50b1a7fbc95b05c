#pragma once

#include <vector>

#include "battle/rules/ReplayFile.h"
#include "engine/core/component.h"
#include "scenes/replay/TurnClock.h"

// Makes the player's recorded choices again in a replayed solo or story match, each as far into its turn
// as the player made it. It updates before the battle controller, as the board and the shop take the
// player's clicks, so each choice lands in the frame it was made in and the match keeps its timing.
class ReplayChoices : public engine::Component {
  public:
    explicit ReplayChoices(std::vector<replay::Choice> choices) : choices_(std::move(choices)) {}

    void Update() override;

  private:
    std::vector<replay::Choice> choices_;
    size_t next_ = 0;
    TurnClock clock_;
};
