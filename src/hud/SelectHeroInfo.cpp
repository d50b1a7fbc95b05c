#include "hud/SelectHeroInfo.h"

#include <string>

#include "base/numbers.h"
#include "battle/MainBattleManager.h"
#include "battle/rules/HeroTotals.h"
#include "content/ImageManager.h"
#include "engine/core/game_object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes/HeroActor.h"
#include "hud/HeroBattleTypeUI.h"
#include "hud/ItemInvenSlot.h"
#include "profile/PlayDataManager.h"

namespace {

// A fraction as a whole percentage, halves to even (0.125 -> "12%").
std::string Percent(float fraction) {
    return base::Decimal(base::RoundHalfEven(fraction * 100.0f)) + "%";
}

// Flat penetration, then the fraction as a percentage ("10:25%").
std::string Penetration(float flat, float fraction) {
    return base::ShortestFloat(flat) + ":" + Percent(fraction);
}

}  // namespace

void SelectHeroInfo::Awake() {
    if (BuyBtn2) BuyBtn2->SetActive(false);
    gameObject().SetActive(false);
}

HeroData SelectHeroInfo::OnRefresh(HeroActor* hero) {
    if (!hero) return HeroData{};
    MainBattleManager* battle = MainBattleManager::current.get();

    const bool my_turn = battle && battle->GetTurn() == TeamIndex::TEAM1;
    if (BuyBtn2) BuyBtn2->SetActive(my_turn);
    if (BuyBtn) BuyBtn->interactable = my_turn;

    if (PriceText)
        PriceText->text = base::Decimal(PlayDataManager::current ? PlayDataManager::current->GetGold() : 0);
    if (HeroImage)
        HeroImage->sprite =
            ImageManager::current ? ImageManager::current->GetHeroImage(ToInt(hero->GetHeroType())) : nullptr;

    for (const auto& slot : ItemImage)
        if (slot) slot->SetEmpty(EmptyImage);
    const std::vector<uint8_t>& items = hero->GetEquipItemList();
    for (size_t k = 0; k < items.size() && k < ItemImage.size(); ++k)
        if (ItemImage[k]) ItemImage[k]->SetItemIndex(items[k]);

    const HeroData totals =
        battle ? battle->GetTotalHeroState(*hero)
               : rules::GetTotalHeroState(hero->GetHeroType(), hero->GetBuffList(), hero->GetEquipItemList());
    const std::array<std::string, 8> lines = StatLines(totals);
    for (size_t i = 0; i < lines.size(); ++i)
        if (StateText[i]) StateText[i]->text = lines[i];

    if (battletypeimage[0]) battletypeimage[0]->OnSetting(totals.ATTACKYTYPE);
    if (battletypeimage[1]) battletypeimage[1]->OnSetting(totals.DEFFENCETYPE);

    gameObject().SetActive(true);
    return totals;
}

std::array<std::string, 8> SelectHeroInfo::StatLines(const HeroData& totals) {
    return {
        base::ShortestFloat(totals.PDamage),
        base::ShortestFloat(totals.MDamage),
        base::ShortestFloat(totals.PDeffence),
        base::ShortestFloat(totals.MDeffence),
        Penetration(totals.PCPen, totals.PPen),
        Penetration(totals.MCPen, totals.MPen),
        Percent(totals.HpRecovery),
        Percent(totals.HpSteal),
    };
}

// Lasts only until the next OnRefresh, which sets both buttons again from the current turn.
void SelectHeroInfo::DisableShopBtn() {
    if (BuyBtn) BuyBtn->interactable = false;
    if (BuyBtn2) BuyBtn2->SetActive(false);
}
