#pragma once

#include <array>

#include "engine/core/prefab.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class RankingWindowManager;
class ServerWaitNotice;

// The ranking window: the world's top ten on the left (message 4), the players around
// the player on the right (message 5).
struct RankingWindow {
    engine::GameObject* window = nullptr;  // hidden until the rankings button shows it
    RankingWindowManager* manager = nullptr;
    std::array<engine::GameObject*, 2> lists{};
    engine::Button* close = nullptr;
    ServerWaitNotice* notice = nullptr;  // what the empty lists wait for
    engine::Button* retry = nullptr;
};

// One ranking entry: rank emblem and "ranking.name points" on a background.
engine::PrefabRef MakeRankingEntry();

RankingWindow BuildRankingWindow(engine::GameObject& canvas);
