// The in-battle shop: items for the acting hero.
#include "battle/MainBattleManager.h"
#include "battle/ReplayRecorder.h"
#include "battle/ShopItem.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "heroes/BattleLog.h"
#include "heroes/HeroActor.h"
#include "heroes/tables/ItemTable.h"
#include "profile/PlayDataManager.h"

// Heroes of either team buy through here, so gold is charged only when the buyer is on TEAM1. The
// item is equipped first: when AddEquipItem refuses it, the method returns false before any gold
// is taken.
bool MainBattleManager::BuyItem(uint8_t item) {
    BattleLog* log = BattleLog::Find(engine());
    PlayDataManager* data = PlayDataManager::current.get();
    if (!m_PlayingHero || !m_PlayingHero->AddEquipItem(item)) {
        if (log && log->enabled() && m_PlayingHero)
            log->Buy(*m_PlayingHero, item, false, data ? data->GetGold() : 0);
        return false;
    }
    HeroActor& hero = *m_PlayingHero;
    if (hero.GetTeam() == TeamIndex::TEAM1 && data) data->AddGold(-rules::GetItemPrice(item));
    // The panel's refresh also returns the hero's totals; without a panel they are computed
    // directly, so the maximum HP below is set from them in either case.
    const HeroData totals = SelectHeroUI ? SelectHeroUI->OnRefresh(&hero) : GetTotalHeroState(hero);
    hero.SetMaxHp(totals.MaxHp);
    if (skillBar) skillBar->SelectHeroUIRefresh(hero.GetHeroType(), totals);
    if (log && log->enabled()) log->Buy(hero, item, true, data ? data->GetGold() : 0);
    // Online purchases are noted as steps when they arrive in OnlineBuyRecv, so only a TEAM1
    // purchase in a solo match is recorded as a choice, tagged with the current turn.
    if (ReplayRecorder* recorder = ReplayRecorder::Find(engine());
        recorder && IsSolo() && hero.GetTeam() == TeamIndex::TEAM1) {
        replay::Choice choice;
        choice.kind = replay::Choice::Kind::Buy;
        choice.turn = static_cast<uint32_t>(TurnCount);
        choice.item = item;
        recorder->Choice(choice);
    }
    return true;
}

bool MainBattleManager::GetPlayingHeroItemMaxCheck(uint8_t /*item*/) const {
    return m_PlayingHero && m_PlayingHero->EquipMaxCheck();
}

void MainBattleManager::ShopBuyWindowActive() {
    if (ShopWindow && !m_Spectating) ShopWindow->gameObject().SetActive(true);
}

void MainBattleManager::OnShopListRefresh() {
    PlayDataManager* data = PlayDataManager::current.get();
    // With 1 gold left the refresh goes through and leaves 0; at 0 nothing is charged or redrawn.
    if (!m_PlayingHero || !data || data->GetGold() <= 0 || m_Spectating) return;
    data->AddGold(-1);
    if (ShopWindow) ShopWindow->OnItemRefresh();
    if (SelectHeroUI) SelectHeroUI->OnRefresh(m_PlayingHero.get());
}

bool MainBattleManager::GetActiveShop() const {
    return ShopWindow && ShopWindow->gameObject().activeSelf();
}
