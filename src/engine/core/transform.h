#pragma once

#include "engine/core/math.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a game object relative to its parent. The
// hierarchy itself is kept by GameObject. World values are derived on demand and
// kept until a local value of this transform or of a parent changes, or the
// object moves to another parent: a dirty transform has only dirty descendants,
// so marking stops at the first transform already dirty.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return local_position_; }
    void SetLocalPosition(const Vec3& p) {
        if (SameBits(p, local_position_)) return;
        local_position_ = p;
        MarkWorldDirty();
    }
    Quat localRotation() const { return local_rotation_; }
    void SetLocalRotation(const Quat& q);
    Vec3 localScale() const { return local_scale_; }
    void SetLocalScale(const Vec3& s) {
        if (SameBits(s, local_scale_)) return;
        local_scale_ = s;
        MarkWorldDirty();
    }
    void SetLocalEulerAngles(const Vec3& deg) { SetLocalRotation(QuatFromEuler(deg)); }
    Vec3 localEulerAngles() const { return EulerFromQuat(local_rotation_); }

    Vec3 position() const;
    void SetPosition(const Vec3& world);
    Quat rotation() const;
    void SetRotation(const Quat& world);
    Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
    void SetEulerAngles(const Vec3& deg) { SetRotation(QuatFromEuler(deg)); }
    Vec3 lossyScale() const { return World().scale; }

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 right() const { return rotation() * kRight; }

    Mat4 LocalMatrix() const;
    const Mat4& LocalToWorldMatrix() const { return World().matrix; }
    Mat4 WorldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;

    // Turns so that forward points at `target`, with up kept as close to `world_up`
    // as possible (a hero turned toward a lower target stays upright only if the
    // caller flattens the target first).
    void LookAt(const Vec3& target, const Vec3& world_up = kUp);
    void Translate(const Vec3& world_delta) { SetPosition(position() + world_delta); }
    void Rotate(const Vec3& euler_deg);

    // Forgets the world values of this transform and its subtree; called by the
    // setters and when the object moves to another parent.
    void MarkWorldDirty();

  private:
    struct WorldValues {
        Mat4 matrix{1.0f};
        Quat rotation = QuatIdentity();
        Vec3 scale{1.0f};
    };
    const WorldValues& World() const {
        if (world_dirty_) RefreshWorld();
        return world_;
    }
    void RefreshWorld() const;

    GameObject* owner_;
    Vec3 local_position_{0.0f};
    Quat local_rotation_ = QuatIdentity();
    Vec3 local_scale_{1.0f};
    mutable WorldValues world_;
    mutable bool world_dirty_ = true;
};

}  // namespace engine
