#pragma once

#include "engine/core/object.h"
#include "net/OnlineScreens.h"

namespace engine {
class Text;
}

// The shell's windows as the receive dispatch reaches them: each call goes to the current window of
// its kind, and does nothing while there is none.
class ShellOnlineScreens : public OnlineScreens {
  public:
    void VersionAccepted() override;
    void MatchFound() override;
    void MatchStarted() override;
    void FriendInvitation(const std::string& name, int32_t room_code) override;
    bool LobbyOpen() override;
    void LobbyUsers(const std::vector<protocol::LobbyUser>& users) override;
    void LobbyChat(const std::string& sender, const std::string& text, uint8_t rank_image) override;
    bool BeginRankLists() override;
    void AddRank(int list, const std::string& name, int ranking, int points) override;
    void RankRecordChanged() override;
    void ShowNotice(Notice notice) override;
    void ConnectionLost() override;
    void Reconnecting(int attempt) override;
    void RejoinRefused() override;
    void OpponentSeat(const std::string& name, bool empty, int seconds_left) override;
    void LobbyPlaying(const std::vector<protocol::LobbyUser>& players) override;
    void WatchRefused(uint8_t outcome) override;
    void Watching(const std::string& first, const std::string& second) override;
    void WatchStopped() override;
    void WatcherCount(int watchers) override;

    // The battle's line for who is watching: the watched pair on a watcher's screen, the number of
    // watchers on a player's (hidden while none watch).
    engine::Ref<engine::Text> match_status;
};
