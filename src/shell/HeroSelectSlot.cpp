/*
 * Serves both as a floor of the roster board and as a picker entry. A floor takes its kind from
 * the profile through its slot number, while an entry keeps the kind it was given. Taps on either
 * go to HeroSelectWiindow, which receives the floor first and the kind second.
 */
#include "shell/HeroSelectSlot.h"

#include "content/ImageManager.h"
#include "content/texts/LanguageMgr.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes/tables/HeroDataTable.h"
#include "profile/PlayDataManager.h"
#include "shell/HeroSelectWiindow.h"

void HeroSelectSlot::OnRefresh() {
    m_HeroType =
        PlayDataManager::current ? PlayDataManager::current->GetEquipHeroList(m_HeroSlotNum) : HEROTYPE::NONE;
    ShowKind(m_HeroType);
}

void HeroSelectSlot::OnInitSlot(int SlotIndex) {
    // The number must be set before OnRefresh, which looks the kind up by it.
    m_HeroSlotNum = SlotIndex;
    OnRefresh();
}

void HeroSelectSlot::OnClick() {
    HeroSelectWiindow* window = HeroSelectWiindow::current.get();
    if (!window) return;
    // Asks the profile rather than m_HeroType, which may date from an earlier refresh. Without a
    // profile the floor counts as empty.
    const bool empty = !PlayDataManager::current ||
                       PlayDataManager::current->GetEquipHeroList(m_HeroSlotNum) == HEROTYPE::NONE;
    // OnEquipClick is passed only a kind, so the floor has to be selected before it is called.
    window->SetSelectSlotIndex(m_HeroSlotNum);
    // An occupied floor is cleared at once, even with a full roster; the picker closes again.
    if (!empty) window->OnEquipClick(static_cast<int>(HEROTYPE::NONE));
}

void HeroSelectSlot::OnInitHeroSlot(HEROTYPE HeroType) {
    m_HeroType = HeroType;
    ShowKind(m_HeroType);
}

void HeroSelectSlot::HeroSelectOnClick() {
    if (HeroSelectWiindow::current) HeroSelectWiindow::current->OnEquipClick(static_cast<int>(m_HeroType));
}

void HeroSelectSlot::ShowKind(HEROTYPE type) {
    // Kind 0 shows icon 0 and no name.
    if (HeroImage)
        HeroImage->sprite =
            ImageManager::current ? ImageManager::current->GetHeroImage(static_cast<int>(type)) : nullptr;
    if (HeroText) {
        // A negative message number means the kind has no name, so the text is emptied instead of
        // looked up.
        const int msg = rules::HeroNameMessage(type);
        HeroText->text = msg < 0 ? std::string() : LanguageMgr::Msg(msg);
    }
}
