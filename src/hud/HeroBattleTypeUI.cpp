#include "hud/HeroBattleTypeUI.h"

#include <utility>

#include "content/ImageManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void HeroBattleTypeUI::OnUiSetting(const std::string& text, engine::SpritePtr image) {
    if (TypeName) TypeName->text = text;
    if (TypeImage) TypeImage->sprite = std::move(image);
}

void HeroBattleTypeUI::OnSetting(HEROATTACKTYPE type) {
    ImageManager* images = ImageManager::current.get();
    if (!images) {
        // Without a manager the label is blanked, so no earlier hero's class stays visible.
        OnUiSetting(std::string(), nullptr);
        return;
    }
    OnUiSetting(images->GetHeroAttackString(type), images->GetHeroAttackImage(type));
}

void HeroBattleTypeUI::OnSetting(HERODEFFENCETYPE type) {
    ImageManager* images = ImageManager::current.get();
    if (!images) {
        OnUiSetting(std::string(), nullptr);
        return;
    }
    OnUiSetting(images->GetHeroDeffenceString(type), images->GetHeroDeffenceImage(type));
}
