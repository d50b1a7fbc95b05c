#include "battle/rules/DefenceDamage.h"

#include <cmath>
#include <limits>

namespace rules {
namespace {

constexpr float kDefenceConstant = 100.0f;
constexpr float kLowDefenceFactor = 2.0f;

float Finite(float value) {
    if (std::isnan(value)) return 0.0f;
    const float limit = std::numeric_limits<float>::max();
    if (value > limit) return limit;
    if (value < -limit) return -limit;
    return value;
}

}  // namespace

float CalcDeffenceDamage(float a, float D, float pen, float cpen) {
    if (D > 0) D = (D - cpen < 0) ? 0.0f : (D - cpen) * (1 - pen);
    if (D > 0) return Finite(a * kDefenceConstant / (D + kDefenceConstant));
    const float divisor = D + kDefenceConstant;
    if (!(divisor > 0)) return Finite(a * kLowDefenceFactor);
    return Finite(a * (kLowDefenceFactor - kDefenceConstant / divisor));
}

}  // namespace rules
