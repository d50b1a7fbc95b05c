#include "shell/BeginMenu.h"

#include "base/numbers.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Text.h"
#include "net/CPacketSender.h"
#include "profile/PlayDataManager.h"
#include "shell/LobbyNotice.h"

namespace {
constexpr const char* kNoName = "??";
}

void BeginMenu::Awake() {
    engine::ClaimCurrent(current, this, log(), "Not Single BeginMenu");
}

void BeginMenu::Start() {
    const PlayDataManager* data = PlayDataManager::current.get();
    if (NewBieWindow) NewBieWindow->SetActive(data && data->GetID() == kNoName);
    OnRefreshUserID();
    // The log says which file and why; the player learns that nothing will be kept.
    if (engine().Service<engine::Preferences>().plain().SavingHeld())
        ShowNotice(ShellCaption::ProfileUnreadable);
    // Why the scene before this one ended, once.
    if (LobbyNotice* left = engine().FindService<LobbyNotice>(); left && left->pending) {
        ShowNotice(*left->pending);
        left->pending.reset();
    }
}

void BeginMenu::OnRefreshUserID() {
    const PlayDataManager* data = PlayDataManager::current.get();
    if (!data) return;
    const int ranking = data->GetRanking();
    if (RankingText) RankingText->text = ranking == -1 ? std::string() : "No." + base::Decimal(ranking);
    if (IDText) IDText->text = data->GetID();
}

void BeginMenu::OnEndEditName(const std::string& name) {
    // Banned words become "*"; whatever is left is stored as it is, even an empty name.
    if (PlayDataManager::current) PlayDataManager::current->SetID(CPacketSender::CheckList(name));
    if (NewBieWindow) NewBieWindow->SetActive(false);
    OnRefreshUserID();
}

void BeginMenu::ShowNotice(ShellCaption notice) {
    if (NoticeText) NoticeText->text = DeviceCaption(notice);
}
