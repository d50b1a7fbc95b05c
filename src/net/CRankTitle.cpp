#include "net/CRankTitle.h"

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <string_view>

#include "battle/MainBattleManager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/singleton.h"
#include "net/CNetworkManager.h"
#include "net/CPacketSender.h"
#include "net/MatchRejoin.h"
#include "net/MatchWatch.h"
#include "net/NetSettings.h"
#include "net/OnlineScreens.h"
#include "net/korvid/CPacket.h"
#include "profile/PlayDataManager.h"

namespace {

// CountryRandom uses this size as a plain 92, so both have to change together; a size larger than
// the list would leave empty codes at its end.
constexpr std::array<std::string_view, 92> kCountryCodes = {
    "AL", "AP", "AR", "AT", "AU", "BA", "BE", "BG", "BR", "CA", "CH", "CL", "CN", "CR", "CS", "CU",
    "CY", "CZ", "DD", "DE", "DK", "DZ", "EA", "EC", "EE", "EG", "EP", "ES", "FI", "FR", "GB", "GC",
    "GE", "GR", "HK", "HR", "HU", "ID", "IE", "IL", "IN", "IS", "IT", "JP", "KE", "KP", "KR", "LI",
    "LT", "LU", "LV", "MA", "MC", "MD", "ME", "MK", "MN", "MT", "MW", "MX", "MY", "NI", "NL", "NO",
    "NZ", "OA", "PA", "PE", "PH", "PL", "PT", "RO", "RS", "RU", "SE", "SG", "SI", "SK", "SM", "SU",
    "SV", "TJ", "TR", "TW", "UA", "US", "UY", "VN", "WO", "YU", "ZA", "ZM"};

}  // namespace

void CRankTitle::Awake() {
    engine::ClaimCurrent(current, this, log(), "NotSingle CRankTitle");
    RegisterOperation("ConnectCheck", [this] { ConnectCheck(); });
    RegisterOperation("GotoStore", [this] { GotoStore(); });
    RegisterOperation("RetryFirstSerial", [this] { RetryFirstSerial(); });
    RegisterRoutine("after_connected", [this] { return after_connected(); });
}

bool CRankTitle::IsSolo() const {
    return !PlayDataManager::current || PlayDataManager::current->GetIsSoloGame();
}

void CRankTitle::OnEnable() {
    if (IsSolo() && !LobbyCheck) return;
    Reconnect();
}

void CRankTitle::Reconnect() {
    // A fresh connection each time; the previous manager (already disconnected) goes.
    if (network_manager) scene().Destroy(*network_manager);
    network_manager = engine::Ref<CNetworkManager>(&gameObject().AddComponent<CNetworkManager>());
    user_state = USER_STATE::NOT_CONNECTED;
    enter();
}

void CRankTitle::enter() {
    // A routine left from an earlier connection would otherwise go on polling beside the new one.
    StopCoroutine("after_connected");
    if (!network_manager) return;
    network_manager->message_receiver = engine::Ref<CRankTitle>(this);
    if (network_manager->is_connected()) {
        on_connected();
        return;
    }
    user_state = USER_STATE::CONNECTED;
    network_manager->connect(LobbyCheck);
}

void CRankTitle::on_connected() {
    user_state = USER_STATE::CONNECTED;
    StartCoroutine("after_connected");
    Invoke("ConnectCheck", 1.5f);
}

// Waits for the end of the frame, then looks once per frame until user_state is CONNECTED, moves
// it to WAITING_MATCHING and ends. In any other state it keeps waiting until that changes or enter
// stops it.
engine::Routine CRankTitle::after_connected() {
    co_await engine::EndOfFrame{};
    for (;;) {
        if (user_state == USER_STATE::CONNECTED) {
            user_state = USER_STATE::WAITING_MATCHING;
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void CRankTitle::ConnectCheck() {
    if (LobbyCheck) {
        CPacketSender::LOBBY_PROGRAM_VER_REQ_SEND();
    } else {
        CPacketSender::PROGRAM_VER_REQ_SEND();
    }
}

MatchRejoin* CRankTitle::Rejoin() {
    return LobbyCheck ? nullptr : gameObject().GetComponent<MatchRejoin>();
}

void CRankTitle::on_Disconnected() {
    if (IsSolo()) return;
    // Mid-match with a seat token: the game tries to take its seat back before the match is given up. A
    // watcher has no seat.
    if (MatchWatch* watch = Watch(); watch && watch->OnConnectionLost()) return;
    if (MatchRejoin* rejoin = Rejoin(); rejoin && rejoin->OnConnectionLost()) return;
    CPacketSender::EXIT_USER_REQ_SEND();
    // In the battle scene the player is left with no server: show the way back to the
    // lobby, unless the match is already over.
    if (LobbyCheck) return;
    const bool finished = MainBattleManager::current && MainBattleManager::current->GetEndCheck();
    if (!finished && screens) screens->ConnectionLost();
}

void CRankTitle::OnDisable() {
    if (network_manager) network_manager->Disconnect();
}

void CRankTitle::LeaveMatch() {
    if (IsSolo()) return;
    // A watcher has no seat to leave.
    const MatchWatch* watch = Watch();
    if (watch && watch->watching()) return;
    // Leaving on purpose gives the match up: its seat is not to be taken back.
    const MainBattleManager* battle = MainBattleManager::current.get();
    if (!LobbyCheck && battle && battle->IsOnlineStart() && !battle->GetEndCheck() &&
        PlayDataManager::current)
        PlayDataManager::current->ClearHeldSeat();
    CPacketSender::EXIT_USER_REQ_SEND();
}

void CRankTitle::OnApplicationQuit() {
    LeaveMatch();
}
void CRankTitle::OnDestroy() {
    LeaveMatch();
}

void CRankTitle::OnDisConnectServer() {
    if (network_manager) network_manager->Disconnect();
}

void CRankTitle::GotoStore() {
    const std::string& url = engine().Service<NetSettings>().store_url;
    if (url.empty()) {
        log().Warning("This version of the game is outdated and no store page is set (NINEFOLD_STORE_URL)");
        return;
    }
    // The address goes to xdg-open as one argument: no shell ever reads it. The
    // opener runs in a grandchild, so this process never waits on it nor leaves it behind.
    const pid_t child = fork();
    if (child == 0) {
        if (fork() == 0) {
            execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
            // Reached only when execlp fails. _exit skips the exit handlers and stream buffers
            // that fork copied from the game.
            _exit(127);
        }
        _exit(0);
    }
    if (child < 0) {
        log().Error("The store page could not be opened");
        return;
    }
    // Collects the first child, which exits at once, so the wait is short and no zombie stays.
    waitpid(child, nullptr, 0);
}

std::string CRankTitle::CountryRandom() {
    const int k = random().gameplay.Int(0, 92);
    // 0 gives "aq", in lower case unlike the table; other values are shifted by one, so 1 gives
    // "AL" and 2 gives "AP".
    return k == 0 ? std::string("aq") : std::string(kCountryCodes[static_cast<size_t>(k - 1)]);
}
