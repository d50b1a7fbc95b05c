#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/Messages.h"

// What the receive dispatch tells the screens that sit above the network layer: the matchmaking lobby,
// the friend invitation, the ranking window, the main menu and the in-game loading window. The shell
// implements it; whoever builds a CRankTitle hands it one, so the dispatch needs no shell header.
class OnlineScreens {
  public:
    enum class Notice { ResultNotSavedYet, NotRegisteredYet };

    virtual ~OnlineScreens() = default;

    // The match server accepted this game's version (battle scene).
    virtual void VersionAccepted() = 0;
    // A match was found: first the lobby's search stops, then (once the battle has its opponent) the
    // loading window goes.
    virtual void MatchFound() = 0;
    virtual void MatchStarted() = 0;
    virtual void FriendInvitation(const std::string& name, int32_t room_code) = 0;
    // Whether a lobby window exists; its messages are dropped unread while none does.
    virtual bool LobbyOpen() = 0;
    virtual void LobbyUsers(const std::vector<protocol::LobbyUser>& users) = 0;
    // The players of the server's running matches, each under its match's watch id.
    virtual void LobbyPlaying(const std::vector<protocol::LobbyUser>& /*players*/) {}
    // The server would not let this device watch (protocol_ext::WatchOutcome); it is still in the lobby.
    virtual void WatchRefused(uint8_t /*outcome*/) {}
    // This device watches the match of these two players (player 0 first).
    virtual void Watching(const std::string& /*first*/, const std::string& /*second*/) {}
    // The watched match ended without a result (the server stopped it, or the connection to it was
    // lost): this device goes back to the lobby.
    virtual void WatchStopped() {}
    // How many watch the match this device plays.
    virtual void WatcherCount(int /*watchers*/) {}
    virtual void LobbyChat(const std::string& sender, const std::string& text, uint8_t rank_image) = 0;
    // Empties the ranking window for new lists; false when there is none.
    virtual bool BeginRankLists() = 0;
    virtual void AddRank(int list, const std::string& name, int ranking, int points) = 0;
    // The player's rank record changed in the profile.
    virtual void RankRecordChanged() = 0;
    virtual void ShowNotice(Notice notice) = 0;
    // The match server's connection was lost before the match ended.
    virtual void ConnectionLost() = 0;
    // The connection was lost mid-match and attempt `attempt` to take the seat back is on its way;
    // 0: the seat is back (or no longer tried for).
    virtual void Reconnecting(int attempt) = 0;
    // The server would not give the seat back: the match is over or the seat is not this player's.
    virtual void RejoinRefused() = 0;
    // The opponent's seat stands empty with `seconds_left` before it loses, or (not empty) they are back.
    virtual void OpponentSeat(const std::string& name, bool empty, int seconds_left) = 0;
};
