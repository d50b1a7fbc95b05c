#pragma once

#include <memory>
#include <optional>

#include "battle/HistoryPlayback.h"
#include "battle/rules/ReplayFile.h"
#include "engine/core/component.h"

// Plays a saved match back in the battle scene. Online: the history goes to the battle controller as
// this device received it, each step once as much game time has passed as had when it arrived. Solo and
// story: the match starts from its recorded draws (set before the scene loads) and the player's recorded
// choices are made on its turns, unless the computer's logic played them, which then plays them again.
class ReplayPlayer : public engine::Component {
  public:
    explicit ReplayPlayer(replay::Replay replay) : replay_(std::move(replay)) {}

    void Start() override;
    void Update() override;

  private:
    void PlayChoices();

    replay::Replay replay_;
    std::optional<HistoryPlayback> playback_;
    double started_at_ = 0;
    size_t next_choice_ = 0;
};
