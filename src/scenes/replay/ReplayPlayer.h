#pragma once

#include <optional>

#include "battle/HistoryPlayback.h"
#include "battle/rules/ReplayFile.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

// Plays a saved match back in the battle scene. Online: the history goes to the battle controller as
// this device received it, each step once as much game time has passed as had when it arrived. Solo and
// story: the match starts from its recorded draws (set before the scene loads) and the player's recorded
// choices are made on its turns, unless the computer's logic played them, which then plays them again.
// Keys: Space pauses and resumes, Up and Down change the speed (1x, 2x, 4x), Right plays on to the next
// turn and pauses there.
class ReplayPlayer : public engine::Component {
  public:
    static constexpr float kSpeeds[] = {1.0f, 2.0f, 4.0f};
    // How fast a step to the next turn plays the rest of the current one.
    static constexpr float kStepSpeed = 8.0f;
    // Frames a history that ends without a result is still shown headless before the program ends.
    static constexpr int kFramesAfterHistory = 90;

    ReplayPlayer(replay::Replay replay, engine::Ref<engine::Text> state)
        : replay_(std::move(replay)), state_(std::move(state)) {}

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void PlayChoices();
    void Controls();
    void ShowState();

    replay::Replay replay_;
    engine::Ref<engine::Text> state_;
    std::optional<HistoryPlayback> playback_;
    double started_at_ = 0;
    size_t next_choice_ = 0;
    int frames_after_history_ = 0;
    int speed_index_ = 0;
    bool paused_ = false;
    // Stepping to the next turn: the turn counter and acting hero it started from.
    bool stepping_ = false;
    int step_from_turn_ = 0;
    const void* step_from_hero_ = nullptr;
};
