#pragma once

#include <vector>

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

// The back key: closes the open windows of the list, or with none open shows one
// window (the quit confirmation).
class BackButton : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> CloseWindow;
    engine::Ref<engine::GameObject> OpenWindow;

    void Update() override;
};
