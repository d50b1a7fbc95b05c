#include "scenes/battle/BuffIconRecipe.h"

#include "engine/core/game_object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hud/HeroBuffSlotUI.h"
#include "scenes/battle/HudWidgets.h"

engine::PrefabRef MakeBuffIconTemplate() {
    return engine::MakePrefab("BuffIcon", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>().sizeDelta = engine::Vec2(kBuffIconSize, kBuffIconSize);
        auto& slot = root.AddComponent<HeroBuffSlotUI>();
        slot.BuffImage =
            &hudui::Picture(root, "BuffImage", hudui::Centre(0.0f, 0.0f, kBuffIconSize, kBuffIconSize),
                            hudui::colour::kPicture);
        engine::Text& turns =
            hudui::Label(root, "TurnText", hudui::BottomRight(0.0f, -2.0f, kBuffIconSize, 14.0f), 11,
                         engine::TextAnchor::LowerRight);
        turns.outline = true;
        slot.TurnText = &turns;
    });
}
