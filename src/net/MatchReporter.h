#pragma once

#include "heroes/MatchListener.h"

// Carries what the match reports to the match server (CPacketSender) and to the result window
// (GameResultWindow::current); either missing, that part is dropped.
class MatchReporter final : public MatchListener {
  public:
    void OnMoveMade(uint8_t skill, uint8_t team, uint8_t floor) override;
    void OnTurnSkipped() override;
    void OnHeroDied(uint8_t team, uint8_t position) override;
    void OnHeroTally(HEROTYPE type, float damage, float hit, float heal, TeamIndex team,
                     const std::vector<uint8_t>& items) override;
    void OnMatchEnded(bool win) override;
};
