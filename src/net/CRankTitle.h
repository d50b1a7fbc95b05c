#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace Korvid {
class CPacket;
}
class CNetworkManager;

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

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    void enter();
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

  private:
    engine::Routine after_connected();
    // The lobby server's word on the END_GAME_REQ in flight: the pending points go once it has them.
    void OnEndGameAnswer(Korvid::CPacket& msg);
    void OnServerVersion(Korvid::CPacket& msg);
    bool m_VersionRefused = false;
    void SettleReport(bool server_has_it);
    bool IsSolo() const;
    void LeaveMatch();
};
