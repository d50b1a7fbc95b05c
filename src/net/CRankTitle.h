#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace Korvid {
class CPacket;
}
class CNetworkManager;
class OnlineScreens;
class MatchRejoin;
class MatchWatch;

enum class USER_STATE : int32_t { NOT_CONNECTED = 0, CONNECTED = 1, WAITING_MATCHING = 2 };

// The network connection of a scene and the receiver of every message: the lobby
// scene's instance (LobbyCheck set) talks to the lobby server, the battle scene's to
// the match server (only when the game is not a solo game).
class CRankTitle : public engine::Component {
  public:
    static inline engine::Ref<CRankTitle> current;

    engine::Ref<CNetworkManager> network_manager;
    USER_STATE user_state = USER_STATE::NOT_CONNECTED;
    bool LobbyCheck = false;
    // Points of the END_GAME_REQ sent on this connection and not answered yet (0: none).
    int m_ReportInFlight = 0;
    // The windows above the network layer that received messages drive (none: only the battle and the
    // profile are told).
    std::shared_ptr<OnlineScreens> screens;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    void enter();
    // Drops the network manager and connects again through a new one (a rejoin's next attempt).
    void Reconnect();
    void on_connected();
    void ConnectCheck();
    void on_recv(Korvid::CPacket& msg);
    void on_Disconnected();
    void OnDisConnectServer();
    void GotoStore();
    std::string CountryRandom();

    // Asks the lobby server for a serial number again after it could not give one.
    void RetryFirstSerial();

    // Told when the server refuses this game's version, and again with the version the
    // server speaks once it names it (none: not named).
    std::function<void(std::optional<int16_t> server_version)> on_version_refused;

    // One handler per received message, each reading its message whole first (CRankTitleDispatch.cpp).
    void OnVersionResult(Korvid::CPacket& msg);
    void OnRoomConnected(Korvid::CPacket& msg);
    void OnFingerMove(Korvid::CPacket& msg);
    void OnExitUser(Korvid::CPacket& msg);
    void OnFriendInvitation(Korvid::CPacket& msg);
    void OnTurnHeroList(Korvid::CPacket& msg);
    void OnBuyItem(Korvid::CPacket& msg);
    void OnLobbyUserList(Korvid::CPacket& msg);
    void OnLobbyChat(Korvid::CPacket& msg);
    void OnSerialAssigned(Korvid::CPacket& msg);
    void OnRankLists(Korvid::CPacket& msg);
    void OnMyRank(Korvid::CPacket& msg);
    // The lobby server's word on the END_GAME_REQ in flight: the pending points go once it has them.
    void OnEndGameAnswer(Korvid::CPacket& msg);
    void OnServerVersion(Korvid::CPacket& msg);
    // Rejoining a running match (MatchRejoin beside this component does the work).
    void OnSeatToken(Korvid::CPacket& msg);
    void OnRejoinResult(Korvid::CPacket& msg);
    // The history a rejoin or a watch gets, to whichever waits for it.
    void OnHistoryPart(Korvid::CPacket& msg);
    void OnOpponentSeat(Korvid::CPacket& msg);
    // Watching a running match (MatchWatch beside this component does the work) and, for a player, how
    // many watch.
    void OnPlayingList(Korvid::CPacket& msg);
    void OnWatchResult(Korvid::CPacket& msg);
    void OnWatchEnd(Korvid::CPacket& msg);
    void OnWatcherCount(Korvid::CPacket& msg);

  private:
    engine::Routine after_connected();
    // The message read through its description, or none after one line to the log.
    template <typename Message>
    std::optional<Message> ReadOrDrop(Korvid::CPacket& msg, const char* what);
    bool m_VersionRefused = false;
    void SettleReport(bool server_has_it);
    bool IsSolo() const;
    void LeaveMatch();
    MatchRejoin* Rejoin();
    MatchWatch* Watch();
};
