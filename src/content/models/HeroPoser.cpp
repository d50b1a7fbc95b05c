/*
 * On each late update this reads the animator's current state, takes a clip from its name and a
 * fraction from its time, asks PoseAt for the pose and writes it to the part objects. A change of
 * state goes through BeginClip, which records where the parts stand, and Apply eases from there
 * until the blend time is used up. After that only the parts that the clip moves are written.
 * Awake has to run first, as it finds the animator and the rest positions to which all shifts are
 * added.
 */
#include "content/models/HeroPoser.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "content/models/HeroPoses.h"
#include "engine/anim/Animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace models {

namespace {
constexpr unsigned kAllParts = (1u << kPartCount) - 1u;
}

HeroPoser::HeroPoser(PoseStyle style, std::array<engine::Ref<engine::GameObject>, kPartCount> parts)
    : style_(style), parts_(std::move(parts)) {
    from_turn_.fill(engine::QuatIdentity());
}

void HeroPoser::Awake() {
    animator_ = gameObject().GetComponent<engine::Animator>();
    for (size_t i = 0; i < kPartCount; ++i)
        if (engine::GameObject* part = parts_[i].get()) rest_[i] = part->transform().localPosition();
}

void HeroPoser::BeginClip(const engine::AnimatorState* state) {
    state_ = state;
    clip_ = ClipOfState(state->name);
    // A state without length gets 0, which LateUpdate reads as being at its end, t = 1.
    inverse_length_ = state->length > 0.0f ? 1.0 / state->length : 0.0;
    still_ = false;
    blend_time_ = 0.0f;
    // Ease from wherever the parts are now.
    for (size_t i = 0; i < kPartCount; ++i)
        if (engine::GameObject* part = parts_[i].get()) from_turn_[i] = part->transform().localRotation();
    // Kept as an offset from the rest position, the same form a pose uses, so Apply can mix the
    // two directly.
    if (engine::GameObject* rig = parts_[Index(Part::Rig)].get())
        from_rig_ = rig->transform().localPosition() - rest_[Index(Part::Rig)];
    if (engine::GameObject* body = parts_[Index(Part::Body)].get())
        from_body_ = body->transform().localPosition() - rest_[Index(Part::Body)];
    // One axis is enough, because Apply writes the same scale to all three.
    if (engine::GameObject* hand = parts_[Index(Part::WeaponR)].get())
        from_held_ = hand->transform().localScale().x;
}

void HeroPoser::LateUpdate() {
    // Breathing is slow and small: at rest every other frame is enough (a state change
    // is then taken up a frame later, well within its easing).
    if (clip_ == AnimClip::Idle && blend_time_ >= kBlendSeconds && (time().frame_count & 1) != 0) return;
    engine::Animator* animator = animator_.get();
    if (!animator) return;
    const engine::AnimatorState* state = animator->currentState();
    if (!state) return;
    if (state != state_) BeginClip(state);
    if (still_) return;

    // May exceed 1: a state time of 2.5 with a length of 2 gives 1.25, which PoseAt wraps or
    // clamps depending on the clip.
    const float t =
        inverse_length_ > 0.0 ? static_cast<float>(animator->stateTime() * inverse_length_) : 1.0f;
    if (clip_ == AnimClip::Idle && blend_time_ >= kBlendSeconds) {
        // The common case, kept lean: at rest only the body moves, by its breathing.
        if (engine::GameObject* body = parts_[Index(Part::Body)].get())
            body->transform().SetLocalPosition(rest_[Index(Part::Body)] +
                                               engine::Vec3(0.0f, IdleBob(t), 0.0f));
        return;
    }
    const PoseAngles pose = PoseAt(style_, clip_, t);
    if (blend_time_ < kBlendSeconds) {
        blend_time_ += time().delta_time;
        // The frame that reaches 0.12 s passes exactly 1, so every part lands on the pose,
        // including those that MovingParts leaves out afterwards. With frames of 0.05 s the blends
        // are 0.42, 0.83 and 1.
        Apply(pose, kAllParts, std::min(1.0f, blend_time_ / kBlendSeconds));
        return;
    }
    Apply(pose, MovingParts(clip_), 1.0f);
    // Set only after the final pose has been written; BeginClip clears it when the state changes.
    if (clip_ == AnimClip::Death && t >= 1.0f) still_ = true;
}

// Bit i of the mask stands for part i. Turns are skipped where nothing changed, while the shifts
// of rig and body and the scale of the right hand are written whenever their bit is set.
void HeroPoser::Apply(const PoseAngles& pose, unsigned mask, float blend) {
    const bool easing = blend < 1.0f;
    for (size_t i = 0; i < kPartCount; ++i) {
        if (!(mask & (1u << i))) continue;
        engine::GameObject* part = parts_[i].get();
        if (!part) continue;
        engine::Transform& t = part->transform();
        // Parts that hold still through a stretch of a clip are not written again.
        const bool same = !easing && shown_[i] == pose.euler[i];
        // NaN equals nothing, so the first write after easing can't be mistaken for a repeat of an
        // older one.
        shown_[i] = easing ? engine::Vec3(std::numeric_limits<float>::quiet_NaN()) : pose.euler[i];
        if (!same) {
            // The dot product below is compared by its absolute value because a quaternion and its
            // negative are the same turn.
            const engine::Quat turn = TurnOf(pose.euler[i]);
            // A part already where the new clip wants it needs no easing.
            if (!easing || std::abs(glm::dot(from_turn_[i], turn)) < 0.999999f)
                t.SetLocalRotation(easing ? engine::Slerp(from_turn_[i], turn, blend) : turn);
        }
        if (i == Index(Part::Rig)) {
            const engine::Vec3 shift =
                easing ? engine::Lerp(from_rig_, pose.rig_shift, blend) : pose.rig_shift;
            t.SetLocalPosition(rest_[i] + shift);
        } else if (i == Index(Part::Body)) {
            const engine::Vec3 shift =
                easing ? engine::Lerp(from_body_, pose.body_shift, blend) : pose.body_shift;
            t.SetLocalPosition(rest_[i] + shift);
        } else if (i == Index(Part::WeaponR)) {
            const float held = easing ? from_held_ + (pose.held - from_held_) * blend : pose.held;
            t.SetLocalScale(engine::Vec3(held));
        }
    }
}

}  // namespace models
