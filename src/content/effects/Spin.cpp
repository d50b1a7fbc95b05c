#include "content/effects/Spin.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

void Spin::Update() {
    // Kept as angles (wrapped) so the turn never drifts from rounding.
    angle_ += rate_ * time().delta_time;
    for (int i = 0; i < 3; ++i)
        if (angle_[i] >= 360.0f || angle_[i] <= -360.0f) angle_[i] = std::fmod(angle_[i], 360.0f);
    // Most spinners turn about one axis: build only the turns that are there.
    engine::Quat q(1.0f, 0.0f, 0.0f, 0.0f);
    if (rate_.y != 0.0f) q = glm::angleAxis(glm::radians(angle_.y), engine::Vec3(0.0f, 1.0f, 0.0f));
    if (rate_.x != 0.0f) q = q * glm::angleAxis(glm::radians(angle_.x), engine::Vec3(1.0f, 0.0f, 0.0f));
    if (rate_.z != 0.0f) q = q * glm::angleAxis(glm::radians(angle_.z), engine::Vec3(0.0f, 0.0f, 1.0f));
    transform().SetLocalRotation(q);
}
