/*
 * Drives the status line, connecting window, lobby and reconnect control around an online match.
 * Start either hides the whole object for a solo game or opens the window and schedules the
 * reconnect control. ConnectedServer then swaps the window for the lobby, FindOtherPlayer sends
 * the search request, and DisableWindow hides the screen. ConnectionLost reverses this from
 * whichever state the screen is in.
 */
#include "shell/InGameLoadingImage.h"

#include "base/random.h"
#include "battle/MainBattleManager.h"
#include "content/texts/LanguageMgr.h"
#include "content/texts/OpponentNames.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/singleton.h"
#include "engine/core/time.h"
#include "engine/ui/Text.h"
#include "net/CPacketSender.h"
#include "profile/PlayDataManager.h"
#include "shell/BattleFindLobby.h"
#include "shell/ServerWaitNotice.h"

namespace {
constexpr int kConnectingMsg = 31;
constexpr int kConnectedMsg = 67;
constexpr int kFindingMsg = 68;
constexpr int kConnectionFailedMsg = 29;
// The reconnect control appears when the connection takes longer than this.
constexpr float kReconnectDelay = 3.0f;
}  // namespace

InGameLoadingImage::InGameLoadingImage() {
    // The name must match the string that Start passes to Invoke, since the delayed call is looked
    // up by it.
    RegisterOperation("OnDelayconnect", [this] { OnDelayconnect(); });
}

void InGameLoadingImage::Awake() {
    engine::ClaimCurrent(current, this, log(), "Not Single InGameLoadingImage");
}

void InGameLoadingImage::Start() {
    if (LoadingText) LoadingText->text = LanguageMgr::Msg(kConnectingMsg);
    const PlayDataManager* data = PlayDataManager::current.get();
    // A missing profile is treated like a solo game, so the connecting window stays closed.
    if (!data || data->GetIsSoloGame()) {
        // Still answers GetRandName while hidden.
        gameObject().SetActive(false);
        return;
    }
    if (WindowObj) WindowObj->SetActive(true);
    Invoke("OnDelayconnect", kReconnectDelay);
}

void InGameLoadingImage::Update() {
    if (!LoadingText) return;
    // Alpha climbs from 0 to 1 and falls back: at 0.8 per second one way takes 1.25 s, so at 1.5 s
    // the product 1.2 gives 0.8. Only alpha is written, which keeps the red or white set
    // elsewhere.
    LoadingText->color.a = engine::PingPong(static_cast<float>(time().time) * 0.8f, 1.0f);
}

void InGameLoadingImage::OnDelayconnect() {
    if (ReConnent) ReConnent->SetActive(true);
}

void InGameLoadingImage::ConnectedServer() {
    if (LoadingText) LoadingText->text = LanguageMgr::Msg(kConnectedMsg);
    if (MultiChatting) MultiChatting->gameObject().SetActive(true);
    if (WindowObj) WindowObj->SetActive(false);
}

void InGameLoadingImage::FindOtherPlayer(int roomcode) {
    if (LoadingText) LoadingText->text = LanguageMgr::Msg(kFindingMsg);
    CPacketSender::ROOM_WAITING_REG_SEND(roomcode);
    if (PlayDataManager::current) PlayDataManager::current->SetFriendCode(roomcode);
    if (FindBtn) FindBtn->SetActive(false);
    // Room code 0 starts the search with false, any other code with true.
    if (MultiChatting) MultiChatting->FindStart(roomcode != 0);
}

void InGameLoadingImage::DisableWindow(const std::string& /*id*/, int /*rank*/, int /*totalcount*/,
                                       int /*wincount*/, int /*skinimage*/,
                                       const std::string& /*CountryFlag*/) {
    gameObject().SetActive(false);
}

std::string InGameLoadingImage::GetRandName() {
    // The opponent's name is part of the match, so it comes from the gameplay stream.
    const int pick = random().gameplay.Int(0, static_cast<int>(kOpponentNameCount) - 1);
    return std::string(OpponentName(LanguageMgr::MyLanguage(), static_cast<size_t>(pick)));
}

void InGameLoadingImage::ShowConnectionFailed() {
    if (!LoadingText) return;
    LoadingText->text = LanguageMgr::Msg(kConnectionFailedMsg);
    // A light red with its dark rim stays readable on the night sky.
    LoadingText->color = {1.0f, 0.55f, 0.5f, 1.0f};
}

void InGameLoadingImage::ShowConnecting() {
    if (!LoadingText) return;
    LoadingText->text = LanguageMgr::Msg(kConnectingMsg);
    LoadingText->color = {1.0f, 1.0f, 1.0f, 1.0f};
}

void InGameLoadingImage::ConnectionLost(std::optional<ShellCaption> reason) {
    // The object may have been hidden by Start or DisableWindow, so it is activated before its
    // parts are changed.
    gameObject().SetActive(true);
    ShowConnectionFailed();
    if (MultiChatting) MultiChatting->gameObject().SetActive(false);
    if (WindowObj) {
        WindowObj->SetActive(true);
        // Once the match is on, a new connection cannot bring it back: only the way back is offered.
        const bool match_on = MainBattleManager::current && MainBattleManager::current->IsOnlineStart();
        if (auto* notice = WindowObj->GetComponent<ServerWaitNotice>()) {
            notice->ConnectionLost(!match_on);
            // Written after the notice has handled the loss, so the specific reason is the text
            // that remains.
            if (reason && notice->Status) notice->Status->text = DeviceCaption(*reason);
        }
    }
    // Shown at once here, without the delay that applies to a first connection.
    if (ReConnent) ReConnent->SetActive(true);
}
