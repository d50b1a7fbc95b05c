#pragma once

#include <string>

#include "common/UiElements.h"
#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

// A headless engine with helpers to make canvases and place elements on them.
struct UiScene {
    engine::GameObject& Make(const std::string& name, engine::GameObject* parent = nullptr) {
        return engine.scene().CreateGameObject(name, parent);
    }
    engine::Canvas& MakeCanvas(const std::string& name, bool world = false) {
        engine::GameObject& o = Make(name);
        o.AddComponent<engine::RectTransform>();
        auto& canvas = o.AddComponent<engine::Canvas>();
        if (world) canvas.renderMode = engine::CanvasRenderMode::WorldSpace;
        return canvas;
    }
    // An element whose lower left corner and size are given in its parent's units.
    engine::RectTransform& MakeRect(const std::string& name, engine::GameObject& parent, engine::Rect r) {
        return MakeRectIn(parent, name, r);
    }
    engine::Image& MakeImage(const std::string& name, engine::GameObject& parent, engine::Rect r) {
        return MakeRect(name, parent, r).gameObject().AddComponent<engine::Image>();
    }
    engine::Camera& MakeMainCamera(engine::Vec3 position, engine::Vec3 look_at) {
        return MakeMainCameraIn(engine.scene(), position, look_at);
    }

    engine::Engine engine;
};

}  // namespace testing_support
