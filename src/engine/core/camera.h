#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

// A perspective camera looking along its forward (+Z) axis. Screen points are in
// pixels with the origin at the bottom left, as the pointer reports them.
class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    int depth = 0;  // cameras draw in ascending depth
    Vec4 backgroundColor{0.1f, 0.12f, 0.16f, 1.0f};

    // The enabled camera tagged "MainCamera" with the lowest depth, or none.
    static Camera* Main(Scene& scene);

    void OnEnable() override;
    void OnDisable() override;

    float aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    // x, y in pixels; z is the distance along the view axis (negative: behind).
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // The same with this frame's matrices already taken, for a caller that projects several points:
    // each matrix walks the transform hierarchy.
    Vec3 WorldToScreenPoint(const Vec3& world, const Mat4& view, const Mat4& projection) const;
    Ray ScreenPointToRay(const Vec2& screen) const;

  private:
    // Each matrix is kept with what it was made from and made again when that
    // changes (compared bit for bit): many displays ask for both every frame.
    struct KeptView {
        Vec3 position{0.0f};
        Quat rotation = QuatIdentity();
        Mat4 matrix{1.0f};
        bool made = false;
    };
    struct KeptProjection {
        Vec4 inputs{0.0f};  // field of view, aspect, near, far
        Mat4 matrix{1.0f};
        bool made = false;
    };
    mutable KeptView view_;
    mutable KeptProjection projection_;
};

}  // namespace engine
