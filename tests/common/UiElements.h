#pragma once

#include <string>

#include "engine/core/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

// UI pieces the engine's and the window backend's tests place by hand.

// An element whose lower left corner and size are given in its parent's units.
inline engine::RectTransform& MakeRectIn(engine::GameObject& parent, const std::string& name,
                                         engine::Rect r) {
    engine::GameObject& o = parent.scene().CreateGameObject(name, &parent);
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.SetAnchors(engine::Vec2(0.0f), engine::Vec2(0.0f));
    rt.pivot = engine::Vec2(0.0f);
    rt.anchoredPosition = r.min();
    rt.sizeDelta = r.size();
    return rt;
}

// A camera tagged as the main one, at `position` looking at `look_at`.
inline engine::Camera& MakeMainCameraIn(engine::Scene& scene, engine::Vec3 position, engine::Vec3 look_at) {
    engine::GameObject& o = scene.CreateGameObject("Main Camera");
    o.SetTag("MainCamera");
    o.transform().SetPosition(position);
    o.transform().LookAt(look_at);
    return o.AddComponent<engine::Camera>();
}

}  // namespace testing_support
