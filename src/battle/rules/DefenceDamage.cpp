#include "battle/rules/DefenceDamage.h"

#include <algorithm>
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
    // The low-defence formula as it stands, with two mends: the factor never goes
    // below 0 (between -100 and -50 it would turn a hit into a heal), and at exactly
    // -100, where it has no value, the factor is that same floor of 0.
    const float divisor = D + kDefenceConstant;
    if (divisor == 0.0f || std::isnan(divisor)) return 0.0f;
    const float factor = std::max(0.0f, kLowDefenceFactor - kDefenceConstant / divisor);
    return Finite(a * factor);
}

}  // namespace rules
