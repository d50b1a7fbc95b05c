#pragma once

#include <vector>

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

// Holds a solo match still while one of `windows` is open: the time scale goes to 0
// when the first opens and back to what it was when the last closes, so the turn
// timer, the computer's thinking and every animation wait for the player. Online the
// server keeps the time, so nothing is held.
class SoloPause : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> windows;
    // False in a replay: its recorded choices and its end come by the frames' own time, which holding
    // the battle's would leave behind; it has a pause of its own. Scene data.
    bool holdsMatch = true;

    void Update() override;
    void OnDisable() override;
    bool Holding() const { return holding_; }

  private:
    void Release();

    bool holding_ = false;
    float held_scale_ = 1.0f;
};
