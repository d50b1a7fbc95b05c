#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
}

// The battle camera's desktop controls: the mouse wheel zooms and a drag with the
// right button turns the battlefield, both through the rig's own zoom and turn.
// A small hint tells of them in the player's first battle, until either is used or
// `hint_time` seconds have passed; the profile remembers it was shown ("CamHint").
class CamMouseControl : public engine::Component {
  public:
    static constexpr const char* kHintKey = "CamHint";

    engine::Ref<engine::GameObject> Hint;  // hidden unless the hint is due
    float hint_time = 12.0f;
    float wheel_step = 2.5f;       // degrees of field of view per wheel notch
    float turn_per_pixel = 0.05f;  // degrees of turn per pixel of right-drag

    void Start() override;
    void Update() override;

  private:
    bool OverOtherUI(engine::Vec2 at) const;
    void HintDone();

    bool dragging_ = false;
    engine::Vec2 last_{0.0f};
    float hint_shown_ = -1.0f;  // seconds the hint has been up; below 0: not shown
};
