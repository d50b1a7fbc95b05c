#include "heroes/OverheadScreenSize.h"

#include <algorithm>
#include <cmath>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "heroes/HeroWorldUI.h"

float OverheadScreenSize::BandedPixelsPerUnit(float natural, float screen_lines) const {
    const float lines = screen_lines / kReferenceLines;
    const float lowest = kMinTextPixels * lines / smallestText;
    // Readable text wins over the share of the screen on very small screens.
    const float highest = std::max(lowest, screen_lines * kMaxScreenShare / shownHeight);
    return std::clamp(natural, lowest, highest);
}

void OverheadScreenSize::LateUpdate() {
    const engine::Camera* camera = engine::Camera::Main(scene());
    if (!camera || !display) return;
    // Pixels per world unit where the display stands: a world unit along the camera's
    // up direction, projected.
    const engine::Vec3 at = transform().position();
    const engine::Vec3 up = camera->transform().rotation() * engine::Vec3(0.0f, 1.0f, 0.0f);
    const engine::Mat4 view = camera->ViewMatrix();
    const engine::Mat4 projection = camera->ProjectionMatrix();
    const engine::Vec3 a = camera->WorldToScreenPoint(at, view, projection);
    const engine::Vec3 b = camera->WorldToScreenPoint(at + up, view, projection);
    if (a.z <= 0.0f || b.z <= 0.0f) return;  // behind the camera: nothing to size
    const float per_world_unit = std::abs(b.y - a.y);
    const float display_scale = display->transform().localScale().x;
    const float natural = per_world_unit * display_scale;
    if (natural <= 0.0f) return;
    const auto lines = static_cast<float>(engine().screen().height);
    transform().SetLocalScale(engine::Vec3(BandedPixelsPerUnit(natural, lines) / natural));
}
