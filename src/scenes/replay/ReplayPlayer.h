#pragma once

#include <array>
#include <optional>

#include "battle/HistoryPlayback.h"
#include "battle/rules/ReplayFile.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "scenes/replay/RecordedFrames.h"
#include "scenes/replay/TurnClock.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// What a replay shows on screen; any part may be missing.
struct ReplayControls {
    engine::Ref<engine::Text> state;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Button> pause;
    engine::Ref<engine::Text> pause_caption;
    // One per entry of ReplayPlayer::kSpeeds, and the mark shown on the chosen one.
    std::array<engine::Ref<engine::Button>, 3> speeds;
    std::array<engine::Ref<engine::GameObject>, 3> speed_marks;
    engine::Ref<engine::Button> next_turn;
};

// Plays a saved match back in the battle scene. Online: the history goes to the battle controller as
// this device received it, each step once as much game time has passed as had when it arrived. Solo and
// story: the match starts from its recorded draws (set before the scene loads) and the player's recorded
// choices are made on its turns, unless the computer's logic played them, which then plays them again;
// a match its player left stops where it was left. A replay that kept its match's frames plays those,
// each as long as it was; pause and speed then only say how fast they are played.
// The buttons and the keys do the same: Space pauses and resumes, Up and Down change the speed (1x, 2x,
// 4x), Right plays on to the next turn and pauses there.
class ReplayPlayer : public engine::Component {
  public:
    static constexpr float kSpeeds[] = {1.0f, 2.0f, 4.0f};
    // How fast a step to the next turn plays the rest of the current one.
    static constexpr float kStepSpeed = 8.0f;
    // Frames a history that ends without a result is still shown headless before the program ends.
    static constexpr int kFramesAfterHistory = 90;

    ReplayPlayer(replay::Replay replay, ReplayControls controls)
        : replay_(std::move(replay)), controls_(std::move(controls)) {}

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void TogglePause();
    void ChooseSpeed(int index);
    void StepToNextTurn();

    bool paused() const { return paused_; }
    int speed_index() const { return speed_index_; }
    // The point where the player left the match has been reached: the replay holds there for good.
    bool reached_leave() const { return left_; }

  private:
    void Keys();
    void FollowStep();
    void CheckLeave();
    // Sets the engine's speed and what the controls show from the state.
    void Apply();

    replay::Replay replay_;
    ReplayControls controls_;
    std::optional<HistoryPlayback> playback_;
    std::optional<RecordedFrames> frames_;
    engine::Engine::HookId keys_hook_ = 0;
    double started_at_ = 0;
    int frames_after_history_ = 0;
    int speed_index_ = 0;
    bool paused_ = false;
    // Over: the match ended or was left here; the controls do nothing more.
    bool over_ = false;
    // Frame time played so far, summed as the match's saver summed it.
    TurnClock clock_;
    bool left_ = false;
    // Stepping to the next turn: the turn counter and acting hero it started from.
    bool stepping_ = false;
    int step_from_turn_ = 0;
    const void* step_from_hero_ = nullptr;
};
