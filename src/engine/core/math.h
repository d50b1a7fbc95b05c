#pragma once

#include <cstring>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

// Conventions of the whole engine: +Y is up, +Z is forward, +X is right (as seen
// looking along +Z), angles given to the API are in degrees. A yaw of +90 turns
// forward (+Z) to +X. Euler angles apply roll (Z), then pitch (X), then yaw (Y).
namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};

// Bitwise equality of plain values (vectors, quaternions, matrices): -0 differs from
// +0, and a NaN equals the same NaN, as a value kept and compared later must.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

inline Quat QuatIdentity() {
    return Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Rotation from Euler angles in degrees (pitch about X, yaw about Y, roll about Z).
Quat QuatFromEuler(float pitch_deg, float yaw_deg, float roll_deg);
inline Quat QuatFromEuler(const Vec3& euler_deg) {
    return QuatFromEuler(euler_deg.x, euler_deg.y, euler_deg.z);
}
// Euler angles in degrees (each in [0, 360)) of a rotation built as above.
Vec3 EulerFromQuat(const Quat& q);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
// A zero forward gives the identity.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
// Spherical interpolation with t clamped to [0, 1], along the shorter arc.
Quat Slerp(const Quat& a, const Quat& b, float t);
// Linear interpolation with t clamped to [0, 1].
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
// Interpolates angles in degrees along the shorter way.
float LerpAngle(float a_deg, float b_deg, float t);
// Triangle wave between 0 and length.
float PingPong(float t, float length);
float Clamp01(float v);

}  // namespace engine
