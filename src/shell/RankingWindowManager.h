#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/prefab.h"

namespace engine {
class GameObject;
}

// The ranking window: the world's top players and the players around the player.
class RankingWindowManager : public engine::Component {
  public:
    RankingWindowManager();

    static inline engine::Ref<RankingWindowManager> current;

    std::array<engine::Ref<engine::GameObject>, 2> RankPar;
    engine::PrefabRef EntryTemplate;  // one entry (a Rankingbtn on an image)
    bool SencCheck = false;
    bool answered = false;  // a reply has filled the lists, even with nobody in them

    void Awake() override;
    void OnEnable() override;
    void InvokeRankSend();
    void AllClear();
    void AddRank(int list, const std::string& name, int ranking, int points);
};
