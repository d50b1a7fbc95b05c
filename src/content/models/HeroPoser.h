#pragma once

#include <array>

#include "content/models/HeroRig.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
class GameObject;
struct AnimatorState;
}  // namespace engine

namespace models {

// Poses a hero model's parts from its animation machine, after the machine has
// stepped each frame: reads the playing state and its normalized time and turns the
// parts (breathing, the hop, strikes, flinches, the fall). It moves only the parts
// below its own object, never that object or the hero above it. A new state is eased
// into over a moment; once a fall has ended the figure lies still and costs nothing.
class HeroPoser : public engine::Component {
  public:
    static constexpr bool kOnlyDraws = true;
    static constexpr float kBlendSeconds = 0.12f;

    HeroPoser(PoseStyle style, std::array<engine::Ref<engine::GameObject>, kPartCount> parts);

    void Awake() override;
    void LateUpdate() override;

    AnimClip clip() const { return clip_; }
    const PoseStyle& style() const { return style_; }

  private:
    void BeginClip(const engine::AnimatorState* state);
    void Apply(const PoseAngles& pose, unsigned mask, float blend);

    PoseStyle style_;
    std::array<engine::Ref<engine::GameObject>, kPartCount> parts_;
    std::array<engine::Vec3, kPartCount> rest_{};
    std::array<engine::Quat, kPartCount> from_turn_{};
    std::array<engine::Vec3, kPartCount> shown_{};  // the angles last written, once eased in
    engine::Vec3 from_rig_{0.0f};
    engine::Vec3 from_body_{0.0f};
    float from_held_ = 1.0f;
    engine::Ref<engine::Animator> animator_;
    const engine::AnimatorState* state_ = nullptr;
    AnimClip clip_ = AnimClip::Idle;
    double inverse_length_ = 0.0;  // of the playing state, for its normalized time
    float blend_time_ = 0.0f;
    bool still_ = false;  // lying after the fall
};

}  // namespace models
