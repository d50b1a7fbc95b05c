/*
 * Passes battle events on as they come and keeps no state: moves, skips and deaths become packets,
 * tallies and the verdict go to the result window.
 */
#include "net/MatchReporter.h"

#include "net/CPacketSender.h"
#include "net/GameResultWindow.h"

void MatchReporter::OnMoveMade(uint8_t skill, uint8_t team, uint8_t floor) {
    CPacketSender::FINGER_MOVE_REQ_SEND(skill, team, floor);
}

void MatchReporter::OnTurnSkipped() {
    CPacketSender::TURN_SKIP_REG_SEND();
}

void MatchReporter::OnHeroDied(uint8_t team, uint8_t position) {
    CPacketSender::TURN_HEROLIST_REG_SEND(team, position);
}

void MatchReporter::OnHeroTally(HEROTYPE type, float damage, float hit, float heal, TeamIndex team,
                                const std::vector<uint8_t>& items) {
    // Looked up at each call, so a window that registers itself mid-match is still found.
    if (GameResultWindow::current)
        GameResultWindow::current->AddHeroData(type, damage, hit, heal, team, items);
}

void MatchReporter::OnMatchEnded(bool win) {
    if (GameResultWindow::current) GameResultWindow::current->ActiveWindow(win);
}
