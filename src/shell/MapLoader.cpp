#include "shell/MapLoader.h"

#include <string>

#include "base/random.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/resources/Resources.h"

namespace {
constexpr int kBackgroundCount = 3;  // "BackGround/0" .. "BackGround/2"
}

void MapLoader::Awake() {
    // The backdrop never changes a match, so it is drawn from the cosmetic stream.
    const int index = random().cosmetic.Int(0, kBackgroundCount - 1);
    engine::PrefabRef prefab =
        engine().Service<engine::Resources>().LoadPrefab("BackGround/" + std::to_string(index));
    if (!prefab) return;  // a scene without background
    background_ = &scene().Instantiate(*prefab);
}
