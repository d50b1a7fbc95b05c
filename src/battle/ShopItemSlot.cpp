/*
 * Shows one shop offer and handles the click that buys it. SetSlotData keeps the item index and
 * price that OnClick later uses, so it has to run before a click means anything. In a solo game
 * the battle manager makes the purchase at once, otherwise only a request is sent.
 */
#include "battle/ShopItemSlot.h"

#include "audio/ObjSoundPlayer.h"
#include "base/log.h"
#include "base/numbers.h"
#include "battle/MainBattleManager.h"
#include "content/ImageManager.h"
#include "content/texts/LanguageMgr.h"
#include "engine/core/game_object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes/tables/ItemTable.h"
#include "profile/PlayDataManager.h"

namespace {
void PlaySound(SOUNDNAME sound) {
    if (ObjSoundPlayer::current) ObjSoundPlayer::current->SoundPlay(sound);
}
}  // namespace

void ShopItemSlot::SetSlotData(uint8_t item) {
    m_index = item;
    const ItemDataInfo info = rules::GetItemNameNSprite(item, LanguageMgr::Msg);
    if (ItemName) ItemName->text = info.ItemName;
    if (ItemPrice) ItemPrice->text = base::Decimal(info.Price);
    if (ItemContents) ItemContents->text = info.ItemContenets;
    if (ItemSprite)
        ItemSprite->sprite = ImageManager::current ? ImageManager::current->GetItemImage(item) : nullptr;
    m_Price = info.Price;
}

void ShopItemSlot::OnClick() {
    PlayDataManager* data = PlayDataManager::current.get();
    MainBattleManager* battle = MainBattleManager::current.get();
    if (battle && battle->Spectating()) return;
    // Gold equal to the price is enough: 300 gold buys an item priced 300, 299 gives the click
    // sound.
    if (!data || data->GetGold() < m_Price) {
        PlaySound(SOUNDNAME::ZCLICK);
        return;
    }
    if (!battle) return;
    if (!data->GetIsSoloGame()) {
        // Checked before sending, so a hero with full item slots causes no request and the offer
        // stays visible.
        if (battle->GetPlayingHeroItemMaxCheck(m_index)) return;
        if (!BuyItemRegSend) {
            log().Error("ShopItemSlot: no sender for BUY_ITEM_REG");
            return;
        }
        BuyItemRegSend(m_index);
        PlaySound(SOUNDNAME::ZSBUYITEM);
        gameObject().SetActive(false);
        return;
    }
    // A refused purchase leaves the offer on screen without a sound.
    if (!battle->BuyItem(m_index)) return;
    gameObject().SetActive(false);
    PlaySound(SOUNDNAME::ZSBUYITEM);
}
