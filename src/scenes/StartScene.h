#pragma once

#include <string_view>

namespace engine {
class Scene;
}

// The first scene of the build (index 0).
inline constexpr std::string_view kStartSceneName = "0.Start";

void BuildStartScene(engine::Scene& scene);
