#include "hud/BattleStarttingUI.h"

#include "battle/rules/ActionTiming.h"
#include "content/ImageManager.h"
#include "engine/core/game_object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/PlayDataManager.h"

namespace {
// Registering, cancelling and scheduling all go by this one name, so they must keep sharing it.
constexpr const char* kHideOperation = "DisableStartingUI";
}  // namespace

void BattleStarttingUI::Awake() {
    RegisterOperation(kHideOperation, [this] { DisableStartingUI(); });
    DisableStartingUI();
}

void BattleStarttingUI::OnSetting(uint8_t rank, const std::string& name) {
    const PlayDataManager* data = PlayDataManager::current.get();
    const ImageManager* images = ImageManager::current.get();
    const std::string my_name = data ? data->GetID() : std::string();
    const engine::SpritePtr my_rank = images && data ? images->GetRankImage(data->GetRankImage()) : nullptr;
    const engine::SpritePtr enemy_rank = images ? images->GetRankImage(rank) : nullptr;
    for (const auto& text : MyText)
        if (text) text->text = my_name;
    for (const auto& image : MyImage)
        if (image) image->sprite = my_rank;
    for (const auto& text : EnemyText)
        if (text) text->text = name;
    for (const auto& image : EnemyImage)
        if (image) image->sprite = enemy_rank;
    if (StartingObj) StartingObj->SetActive(true);
    // A banner shown again stays its full time.
    CancelInvoke(kHideOperation);
    Invoke(kHideOperation, rules::kStartBannerSeconds);
}

bool BattleStarttingUI::IsShowing() const {
    return StartingObj && StartingObj->activeInHierarchy();
}

void BattleStarttingUI::DisableStartingUI() {
    if (StartingObj) StartingObj->SetActive(false);
}
