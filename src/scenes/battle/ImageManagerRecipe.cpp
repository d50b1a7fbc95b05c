/*
 * Creates the scene's ImageManager and fills its RankImage list through the engine's Resources
 * service.
 */
#include "scenes/battle/ImageManagerRecipe.h"

#include <string>

#include "content/ImageManager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/resources/Resources.h"

ImageManager& BuildImageManager(engine::Scene& scene, engine::GameObject* parent) {
    engine::Scene::BuildScope scope(scene);
    auto& images = scene.CreateGameObject("ImageManager", parent).AddComponent<ImageManager>();
    auto& resources = scene.engine().Service<engine::Resources>();
    // Pushed in tier order without skipping a missing sprite, so RankImage[n] stays the emblem of
    // tier n.
    for (int tier = 0; tier < kRankEmblems; ++tier)
        images.RankImage.push_back(resources.LoadSprite("RankIcon/" + std::to_string(tier)));
    return images;
}
