/*
 * Keeps an engine-wide list of enabled cameras, picks a scene's main one from it, and converts
 * between world and screen points. OnEnable and OnDisable maintain the list, so Main finds a
 * camera only between those two calls. Projecting a point applies the view matrix, the projection,
 * the divide by w and the scale to pixels; ScreenPointToRay goes back from the field of view and
 * aspect without using the matrices.
 */
#include "engine/core/camera.h"

#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

namespace {
// The live cameras of an engine: asked for every frame by many components, so kept
// in a list rather than searched for in the scene.
struct CameraList {
    std::vector<Camera*> cameras;
};
}  // namespace

void Camera::OnEnable() {
    engine().Service<CameraList>().cameras.push_back(this);
}

void Camera::OnDisable() {
    std::erase(engine().Service<CameraList>().cameras, this);
}

Camera* Camera::Main(Scene& scene) {
    Camera* best = nullptr;
    for (Camera* c : scene.engine().Service<CameraList>().cameras) {
        // The list spans the scenes of the engine, so cameras of other scenes have to be passed
        // over here.
        if (&c->scene() != &scene || c->gameObject().tag() != "MainCamera") continue;
        // The strict comparison lets the camera enabled first win among equal depths.
        if (!best || c->depth < best->depth) best = c;
    }
    return best;
}

float Camera::aspect() const {
    const Screen& s = const_cast<Camera*>(this)->engine().screen();
    return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    if (view_.made && SameBits(view_.position, position) && SameBits(view_.rotation, rotation))
        return view_.matrix;
    // Left-handed view: +X right, +Y up, +Z into the screen.
    view_ = {position, rotation,
             glm::mat4_cast(glm::inverse(rotation)) * glm::translate(Mat4(1.0f), -position), true};
    return view_.matrix;
}

Mat4 Camera::ProjectionMatrix() const {
    const Vec4 inputs(fieldOfView, aspect(), nearClip, farClip);
    if (projection_.made && SameBits(projection_.inputs, inputs)) return projection_.matrix;
    projection_ = {inputs, glm::perspectiveLH_NO(glm::radians(inputs.x), inputs.y, inputs.z, inputs.w), true};
    return projection_.matrix;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    return WorldToScreenPoint(world, ViewMatrix(), ProjectionMatrix());
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, const Mat4& view_matrix, const Mat4& projection) const {
    const Screen& s = const_cast<Camera*>(this)->engine().screen();
    const Vec4 view = view_matrix * Vec4(world, 1.0f);
    const Vec4 clip = projection * view;
    // A point in the camera's own plane has w near 0 and no screen position; x and y are then just
    // 0.
    if (std::abs(clip.w) < 1e-6f) return {0.0f, 0.0f, view.z};
    const Vec3 ndc = Vec3(clip) / clip.w;
    // The centre, ndc 0, lands on pixel 960 of a 1920 wide screen. Behind the camera w is negative
    // and x and y come out mirrored, so callers must check z first.
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(s.width),
            (ndc.y * 0.5f + 0.5f) * static_cast<float>(s.height), view.z};
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    const Screen& s = const_cast<Camera*>(this)->engine().screen();
    const float nx = s.width > 0 ? screen.x / static_cast<float>(s.width) * 2.0f - 1.0f : 0.0f;
    const float ny = s.height > 0 ? screen.y / static_cast<float>(s.height) * 2.0f - 1.0f : 0.0f;
    const float tan_half = std::tan(glm::radians(fieldOfView) * 0.5f);
    // At distance 1 the view reaches tan_half up and down: with 60 degrees the top edge is at y =
    // 0.577.
    const Vec3 local(nx * tan_half * aspect(), ny * tan_half, 1.0f);
    const Transform& t = transform();
    Ray ray;
    ray.origin = t.position();
    ray.direction = glm::normalize(t.rotation() * local);
    return ray;
}

}  // namespace engine
