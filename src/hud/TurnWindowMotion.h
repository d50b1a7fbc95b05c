#pragma once

#include "engine/core/component.h"

namespace engine {
class Animator;
}

// Slides the turn timer window in from above the top edge while its animator opens
// it and back out while it closes, by the animator's state and the time in it. The
// animator's states are those of MakeTurnWindowController.
class TurnWindowMotion : public engine::Component {
  public:
    static constexpr const char* kHidden = "Hidden";
    static constexpr const char* kOpening = "Opening";
    static constexpr const char* kShown = "Shown";
    static constexpr const char* kClosing = "Closing";

    engine::Ref<engine::Animator> animator;
    // How far above its place the window waits while hidden, in canvas units.
    float hiddenLift = 96.0f;

    void Awake() override;
    void LateUpdate() override;

    // 0 while hidden, 1 while shown.
    float openness() const { return openness_; }

  private:
    void Place();

    float shownY_ = 0.0f;
    float openness_ = 0.0f;
};
