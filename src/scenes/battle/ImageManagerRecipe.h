#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class ImageManager;

// Rank tiers with an emblem each.
inline constexpr int kRankEmblems = 12;

// The icon lookup of a scene, with the rank emblems "RankIcon/0" to "RankIcon/11" as
// the resources hold them (an emblem the art does not provide yet is none).
ImageManager& BuildImageManager(engine::Scene& scene, engine::GameObject* parent = nullptr);
