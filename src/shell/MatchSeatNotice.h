#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine {
class Text;
}

// The line over the battle that says who is away from an online match: this device while it tries to
// take its seat back ("Connection lost — reconnecting (attempt 2)…"), or the opponent while their seat
// waits for them, counting the seconds down each second ("Rival lost connection — waiting 57 s").
// Hidden when nobody is away or the match is over.
class MatchSeatNotice : public engine::Component {
  public:
    static inline engine::Ref<MatchSeatNotice> current;

    engine::Ref<engine::Text> Status;

    void Awake() override;
    void Update() override;

    void ShowReconnecting(int attempt);
    void ShowOpponentAway(const std::string& name, int seconds_left);
    void Hide();
    bool Showing() const;

  private:
    void ShowCountdown();

    std::string name_;
    double away_until_ = 0.0;
    bool counting_ = false;
};
