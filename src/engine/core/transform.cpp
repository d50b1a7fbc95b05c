/*
 * Converts between local and world poses by walking up the parents. The setters store local values
 * only and mark the subtree dirty; the next world query rebuilds the cached values from the
 * topmost dirty parent down. World positions and rotations are turned into the parent's space
 * before they are stored.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

// A point is scaled first, then rotated, then moved.
Mat4 Transform::LocalMatrix() const {
    Mat4 m = glm::translate(Mat4(1.0f), local_position_);
    m *= glm::mat4_cast(local_rotation_);
    m = glm::scale(m, local_scale_);
    return m;
}

void Transform::SetLocalRotation(const Quat& q) {
    const Quat normalized = glm::normalize(q);
    // Compared after normalizing, so setting the same rotation again keeps the cached world values
    // of the subtree.
    if (SameBits(normalized, local_rotation_)) return;
    local_rotation_ = normalized;
    MarkWorldDirty();
}

void Transform::MarkWorldDirty() {
    // Stopping here is sound because RefreshWorld refreshes the parent first, so no clean child
    // sits below a dirty parent.
    if (world_dirty_) return;
    world_dirty_ = true;
    for (const auto& child : owner_->children())
        child->transform().MarkWorldDirty();
}

// The same products, in the same order, as composing the chain on every query,
// so cached and walked values agree to the bit.
void Transform::RefreshWorld() const {
    if (const Transform* p = parent()) {
        const WorldValues& up = p->World();
        world_.matrix = up.matrix * LocalMatrix();
        world_.rotation = glm::normalize(up.rotation * local_rotation_);
        // Multiplied per axis without regard to rotation: 2 on x under a parent with 3 on x gives
        // 6, even if the child is turned.
        world_.scale = up.scale * local_scale_;
    } else {
        world_.matrix = LocalMatrix();
        world_.rotation = local_rotation_;
        world_.scale = local_scale_;
    }
    world_dirty_ = false;
}

Mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    // Needs only the parent's matrix, so this transform's own cache may stay dirty.
    return p ? Vec3(p->LocalToWorldMatrix() * Vec4(local_position_, 1.0f)) : local_position_;
}

void Transform::SetPosition(const Vec3& world) {
    const Transform* p = parent();
    // The parent's matrix must have an inverse, so none of its scales may be zero.
    SetLocalPosition(p ? Vec3(p->WorldToLocalMatrix() * Vec4(world, 1.0f)) : world);
}

Quat Transform::rotation() const {
    return World().rotation;
}

void Transform::SetRotation(const Quat& world) {
    const Transform* p = parent();
    // SetLocalRotation normalizes again; normalizing a unit quaternion may move
    // its last bit, so the value is stored as the walk computed it.
    const Quat local = p ? glm::normalize(glm::inverse(p->rotation()) * world) : glm::normalize(world);
    if (SameBits(local, local_rotation_)) return;
    local_rotation_ = local;
    MarkWorldDirty();
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(LocalToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(WorldToLocalMatrix() * Vec4(world, 1.0f));
}

void Transform::LookAt(const Vec3& target, const Vec3& world_up) {
    const Vec3 direction = target - position();
    // A target at almost the same position gives no direction, so the rotation stays as it is.
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(LookRotation(direction, world_up));
}

void Transform::Rotate(const Vec3& euler_deg) {
    // Multiplying on the right turns the object about its own axes, not its parent's.
    SetLocalRotation(local_rotation_ * QuatFromEuler(euler_deg));
}

}  // namespace engine
