#include "shell/BattleFindLobby.h"

#include "base/numbers.h"
#include "base/random.h"
#include "content/texts/LanguageMgr.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/singleton.h"
#include "engine/core/time.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "net/CPacketSender.h"
#include "profile/PlayDataManager.h"
#include "shell/MultiChattingUI.h"
#include "shell/MultiLobbyUserUI.h"

namespace {
constexpr int kTimeLeftMsg = 70;
constexpr int kElapsedMsg = 71;
constexpr int kSlowDownMsg = 72;
constexpr float kChatPause = 3.0f;
constexpr int kShortestSearch = 10;
constexpr int kLongestSearch = 34;
constexpr float kFriendWait = 10.0f;
}  // namespace

BattleFindLobby::BattleFindLobby() {
    RegisterOperation("SendClear", [this] { SendClear(); });
    RegisterRoutine("FindLoop", [this] { return FindLoop(); });
    RegisterRoutine("FindLoopFailed", [this] { return FindLoopFailed(); });
}

void BattleFindLobby::Awake() {
    engine::ClaimCurrent(current, this, log(), "Not Single BattleFindLobby", base::LogLevel::Error);
}

void BattleFindLobby::SendChatting(const std::string& text) {
    if (SendingCheck) {
        // Within the pause: a local notice instead, and the pause is not restarted.
        AddChatting("SYSTEM", LanguageMgr::Msg(kSlowDownMsg), 0);
        return;
    }
    // The field holds what the player typed; the argument only stands in without one.
    CPacketSender::LOBBY_USER_CHAT_SEND(fieldText ? fieldText->text() : text);
    if (fieldText) fieldText->SetText("");
    SendingCheck = true;
    Invoke("SendClear", kChatPause);
}

void BattleFindLobby::SendClear() {
    SendingCheck = false;
}

void BattleFindLobby::AddChatting(const std::string& name, const std::string& text, uint8_t rankimage) {
    if (Chatting) Chatting->AddChatting(name, text, rankimage);
}

void BattleFindLobby::UserListAllClear() {
    if (UserList) UserList->AllClearChatting();
}

void BattleFindLobby::AddUser(const std::string& name, uint8_t rankimage, int32_t serial) {
    if (UserList) UserList->AddUser(name, rankimage, serial);
}

void BattleFindLobby::FindStart(bool friend_search) {
    if (FindObj) FindObj->SetActive(true);
    StartCoroutine(friend_search ? "FindLoopFailed" : "FindLoop");
}

void BattleFindLobby::StopSearch() {
    StopCoroutine("FindLoop");
    StopCoroutine("FindLoopFailed");
}

void BattleFindLobby::ShowFindTime(int msg, const std::string& value) {
    if (FindTimeText) FindTimeText->text = LanguageMgr::Msg(msg) + value;
}

// The clock starts in the frame the search began: each following frame adds its time,
// and the fallback comes in the first frame by whose end the limit has passed.
engine::Routine BattleFindLobby::FindLoop() {
    const int limit = random().gameplay.Int(kShortestSearch, kLongestSearch);
    float t = 0.0f;
    ShowFindTime(kElapsedMsg, "0:0");
    for (;;) {
        co_await engine::NextFrame{};
        t += time().delta_time;
        if (t >= static_cast<float>(limit)) {
            // Nobody came: the battle scene starts again as a solo match.
            if (PlayDataManager::current) PlayDataManager::current->SetIsSoloGame(true);
            engine().scenes().LoadScene("2.MainScene");
            co_return;
        }
        const int whole = base::TruncToInt(t);
        ShowFindTime(kElapsedMsg, base::Decimal(whole / 60) + ":" + base::Decimal(whole % 60));
    }
}

engine::Routine BattleFindLobby::FindLoopFailed() {
    float r = kFriendWait;
    // The frame the countdown begins in is its first frame.
    r -= time().delta_time;
    ShowFindTime(kTimeLeftMsg, base::Decimal(base::TruncToInt(r)));
    for (;;) {
        co_await engine::NextFrame{};
        if (r <= 0.0f) {
            engine().scenes().LoadScene("1.Lobby");
            co_return;
        }
        r -= time().delta_time;
        ShowFindTime(kTimeLeftMsg, base::Decimal(base::TruncToInt(r)));
    }
}
