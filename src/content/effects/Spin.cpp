#include "content/effects/Spin.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

void Spin::Update() {
    // Kept as angles (wrapped) so the turn never drifts from rounding.
    angle_ = glm::mod(angle_ + rate_ * time().delta_time, engine::Vec3(360.0f));
    transform().SetLocalEulerAngles(angle_);
}
