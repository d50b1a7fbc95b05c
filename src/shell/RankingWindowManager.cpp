/*
 * Requests the ranking lists shortly after the window is enabled and turns each row it is given
 * into an entry. OnEnable schedules InvokeRankSend, which sends until one request succeeds;
 * AllClear empties both containers and AddRank fills them.
 */
#include "shell/RankingWindowManager.h"

#include "base/numbers.h"
#include "battle/rules/RankTier.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/singleton.h"
#include "net/CPacketSender.h"
#include "profile/PlayDataManager.h"
#include "shell/ChatContainer.h"
#include "shell/Rankingbtn.h"

namespace {
constexpr float kRequestDelay = 1.0f;
constexpr int kAroundList = 1;
}  // namespace

RankingWindowManager::RankingWindowManager() {
    // OnEnable schedules the request by this name, so both strings must stay equal.
    RegisterOperation("InvokeRankSend", [this] { InvokeRankSend(); });
}

void RankingWindowManager::Awake() {
    engine::ClaimCurrent(current, this, log(), "Not Single RankingWindowManager", base::LogLevel::Error);
}

void RankingWindowManager::OnEnable() {
    Invoke("InvokeRankSend", kRequestDelay);
}

// SencCheck is set only when the send reports success, so a failed attempt is repeated at the next
// enable.
void RankingWindowManager::InvokeRankSend() {
    // One request per window: afterwards it keeps what the last reply filled in.
    if (!SencCheck && CPacketSender::RANK_LIST_REQ_SEND()) SencCheck = true;
}

void RankingWindowManager::AllClear() {
    for (const auto& list : RankPar)
        if (list) chat_container::RemoveAll(*list);
}

void RankingWindowManager::AddRank(int list, const std::string& name, int ranking, int points) {
    if (list < 0 || list >= static_cast<int>(RankPar.size()) || !EntryTemplate) return;
    engine::GameObject* container = RankPar[static_cast<size_t>(list)].get();
    if (!container) return;
    engine::GameObject& entry = scene().Instantiate(*EntryTemplate, container);
    entry.SetAsLastSibling();
    auto* button = entry.GetComponent<Rankingbtn>();
    if (!button) return;
    // Rank 3, name Ann and 1200 points give "3.Ann 1200"; the emblem is derived from both rank and
    // points.
    button->OnSetting(base::Decimal(ranking) + "." + name + " " + base::Decimal(points),
                      rules::GetRankResultPoint(ranking, points));
    // The list around the player shows the entry added last on top.
    if (list == kAroundList) entry.SetAsFirstSibling();
    // The player's own entry is recognised by comparing names with the profile's ID.
    if (PlayDataManager::current && name == PlayDataManager::current->GetID()) button->ColorChange();
}
