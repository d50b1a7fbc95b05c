/*
 * Answers ray queries by testing each joined box in its own local space, where it is axis-aligned,
 * and keeping the nearest hit. Raycast filters by state and layer, moves the ray through the
 * inverse world matrix, runs the slab test, then brings the normal back to world space. Colliders
 * are not owned, so each must Leave before it dies.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/physics/BoxCollider.h"

namespace engine {
namespace {

struct BoxHit {
    float distance;
    Vec3 local_normal;
};

// Slab test in the box's own space. `t` along the local ray equals the world distance,
// because the local direction is the world unit direction mapped by the same matrix.
std::optional<BoxHit> IntersectBox(const Vec3& origin, const Vec3& dir, const Vec3& lo, const Vec3& hi) {
    constexpr float kParallel = 1e-12f;
    float t_enter = -std::numeric_limits<float>::infinity();
    float t_exit = std::numeric_limits<float>::infinity();
    int axis = -1;
    float side = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces misses if it starts outside them; otherwise the
        // axis sets no limit, and the division by near zero is avoided.
        if (std::abs(dir[i]) < kParallel) {
            if (origin[i] < lo[i] || origin[i] > hi[i]) return std::nullopt;
            continue;
        }
        float near_t = (lo[i] - origin[i]) / dir[i];
        float far_t = (hi[i] - origin[i]) / dir[i];
        float near_side = -1.0f;
        // For a slab from -0.5 to 0.5, origin 5 and direction -1, the values are 5.5 and 4.5;
        // swapped, the ray enters at 4.5 through the positive face.
        if (near_t > far_t) {
            std::swap(near_t, far_t);
            near_side = 1.0f;
        }
        if (near_t > t_enter) {
            t_enter = near_t;
            axis = i;
            side = near_side;
        }
        t_exit = std::min(t_exit, far_t);
        if (t_enter > t_exit) return std::nullopt;
    }
    // A box wholly behind the origin also has a negative entry and is rejected here.
    if (axis < 0 || t_enter < 0.0f) return std::nullopt;  // the ray starts inside
    Vec3 normal(0.0f);
    normal[axis] = side;
    return BoxHit{t_enter, normal};
}

bool OnMask(int layer, int32_t mask) {
    // The range check keeps the shift defined, and the unsigned cast makes it a plain bit shift
    // for negative masks. Layer 3 with mask 8 gives 8 >> 3 = 1, a match.
    return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(mask) >> layer) & 1u) != 0;
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float max_distance, int32_t layer_mask) const {
    // Written as a negation so that NaN is rejected along with negative distances.
    if (!(max_distance >= 0.0f)) return std::nullopt;
    const float length = glm::length(ray.direction);
    if (!(length > 0.0f) || !std::isfinite(length)) return std::nullopt;
    const Vec3 dir = ray.direction / length;

    std::optional<RaycastHit> best;
    for (BoxCollider* collider : colliders_) {
        if (!collider->isActiveAndEnabled() || !OnMask(collider->gameObject().layer(), layer_mask)) continue;
        const Mat4 to_world = collider->transform().LocalToWorldMatrix();
        if (!(std::abs(glm::determinant(to_world)) > 1e-12f)) continue;  // flattened by a zero scale
        const Mat4 to_local = glm::inverse(to_world);
        const Vec3 origin(to_local * Vec4(ray.origin, 1.0f));
        // w = 0 leaves out translation. The result must not be normalized: under a scale of 2 its
        // length is 0.5, which keeps t in world units.
        const Vec3 local_dir(to_local * Vec4(dir, 0.0f));
        const Vec3 half = glm::abs(collider->size) * 0.5f;
        auto hit = IntersectBox(origin, local_dir, collider->center - half, collider->center + half);
        if (!hit || hit->distance > max_distance) continue;
        if (best && hit->distance >= best->distance) continue;
        RaycastHit result;
        result.distance = hit->distance;
        result.point = ray.origin + dir * hit->distance;
        // The inverse transpose keeps the normal perpendicular to its face under non-uniform
        // scale.
        const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(to_world)));
        result.normal = glm::normalize(normal_matrix * hit->local_normal);
        result.collider = collider;
        result.gameObject = &collider->gameObject();
        best = std::move(result);
    }
    return best;
}

std::optional<RaycastHit> Physics::RaycastFromScreen(const Camera& camera, Vec2 screen, int32_t layer_mask,
                                                     float max_distance) const {
    // Raycast takes the distance before the mask, the reverse of this method's order.
    return Raycast(camera.ScreenPointToRay(screen), max_distance, layer_mask);
}

void Physics::Join(BoxCollider& collider) {
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end())
        colliders_.push_back(&collider);
}

void Physics::Leave(BoxCollider& collider) {
    std::erase(colliders_, &collider);
}

}  // namespace engine
