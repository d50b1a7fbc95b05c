/*
 * Fills one buff icon and its turn count; without an ImageManager the sprite is cleared, so no
 * earlier icon remains.
 */
#include "heroes/HeroBuffSlotUI.h"

#include "base/numbers.h"
#include "content/ImageManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void HeroBuffSlotUI::SetBuffImage(HEROBUFF buff, int turns) {
    if (BuffImage)
        BuffImage->sprite =
            ImageManager::current ? ImageManager::current->GetSkillBuffmage(ToInt(buff)) : nullptr;
    if (TurnText) TurnText->text = base::Decimal(turns);
}
