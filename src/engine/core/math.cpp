/*
 * Converts between Euler angles and quaternions, builds look rotations and interpolates values.
 * QuatFromEuler and EulerFromQuat must keep the same axis order, because the second reads its
 * angles from matrix entries that only that order produces.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quat QuatFromEuler(float pitch_deg, float yaw_deg, float roll_deg) {
    const Quat yaw = glm::angleAxis(glm::radians(yaw_deg), Vec3(0, 1, 0));
    const Quat pitch = glm::angleAxis(glm::radians(pitch_deg), Vec3(1, 0, 0));
    const Quat roll = glm::angleAxis(glm::radians(roll_deg), Vec3(0, 0, 1));
    return glm::normalize(yaw * pitch * roll);
}

Vec3 EulerFromQuat(const Quat& q) {
    // Inverse of yaw * pitch * roll; see QuatFromEuler.
    const Mat4 m = glm::mat4_cast(glm::normalize(q));
    // The matrix is indexed by column, then row; for this axis order m[2][1] is -sin(pitch). The
    // clamp keeps rounding just past 1 from making asin return NaN.
    const float sin_pitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sin_pitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    if (std::abs(sin_pitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near a pitch of 90 or -90 degrees, yaw and roll turn about the same line, so roll stays
        // 0 and yaw takes the whole turn: pitch 90, yaw 30, roll 10 comes back as yaw 20, roll 0.
        yaw = std::atan2(-m[0][2], m[0][0]);
    }
    auto wrap = [](float rad) {
        float deg = glm::degrees(rad);
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
        if (deg >= 360.0f) deg -= 360.0f;
        return deg;
    };
    return {wrap(pitch), wrap(yaw), wrap(roll)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return QuatIdentity();
    const Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight up or down: any right vector perpendicular to forward serves.
        r = glm::cross(Vec3(0, 0, 1), f);
        if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(basis));
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    Quat target = b;
    // A quaternion and its negation are the same rotation; flipping on a negative dot product
    // picks the shorter arc.
    if (glm::dot(a, b) < 0.0f) target = -b;
    return glm::normalize(glm::slerp(a, target, t));
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float LerpAngle(float a_deg, float b_deg, float t) {
    // From 350 to 10 the raw difference of -340 becomes +20, so t = 0.5 gives 360; the result is
    // not wrapped.
    float delta = std::fmod(b_deg - a_deg, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return a_deg + delta * Clamp01(t);
}

float PingPong(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    float m = std::fmod(t, length * 2.0f);
    if (m < 0) m += length * 2.0f;
    // With length 3, t = 4 gives 3 - |4 - 3| = 2; t = -1 is first shifted to 5 and gives 1.
    return length - std::abs(m - length);
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace engine
