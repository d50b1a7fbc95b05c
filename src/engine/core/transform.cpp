/*
 * Stores a local pose and derives world values by walking up the parents on each call. Nothing is
 * cached, so a moved parent shows at once, at a cost that grows with depth. World setters map the
 * value into the parent's space and store only the local result.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

// Translation * rotation * scale: a point is scaled first, then rotated, then moved.
Mat4 Transform::LocalMatrix() const {
    Mat4 m = glm::translate(Mat4(1.0f), local_position_);
    m *= glm::mat4_cast(local_rotation_);
    m = glm::scale(m, local_scale_);
    return m;
}

Mat4 Transform::LocalToWorldMatrix() const {
    const Transform* p = parent();
    return p ? p->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

Mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? Vec3(p->LocalToWorldMatrix() * Vec4(local_position_, 1.0f)) : local_position_;
}

// With an unrotated parent at x = 10 and scale 2, world x = 14 is stored as local x = (14 - 10) /
// 2 = 2.
void Transform::SetPosition(const Vec3& world) {
    const Transform* p = parent();
    local_position_ = p ? Vec3(p->WorldToLocalMatrix() * Vec4(world, 1.0f)) : world;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? glm::normalize(p->rotation() * local_rotation_) : local_rotation_;
}

void Transform::SetRotation(const Quat& world) {
    const Transform* p = parent();
    local_rotation_ = p ? glm::normalize(glm::inverse(p->rotation()) * world) : glm::normalize(world);
}

// Multiplies scales per axis and ignores rotations, so it is only approximate when a rotated child
// sits under a non-uniform scale.
Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * local_scale_ : local_scale_;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(LocalToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(WorldToLocalMatrix() * Vec4(world, 1.0f));
}

void Transform::LookAt(const Vec3& target, const Vec3& world_up) {
    const Vec3 direction = target - position();
    // Too close to give a direction; the rotation stays as it was.
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(LookRotation(direction, world_up));
}

void Transform::Rotate(const Vec3& euler_deg) {
    SetLocalRotation(local_rotation_ * QuatFromEuler(euler_deg));
}

}  // namespace engine
