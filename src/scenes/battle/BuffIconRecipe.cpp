#include "scenes/battle/BuffIconRecipe.h"

#include "engine/core/game_object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hud/HeroBuffSlotUI.h"
#include "scenes/ShellWidgets.h"

engine::PrefabRef MakeBuffIconTemplate() {
    return engine::MakePrefab("BuffIcon", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>().sizeDelta = engine::Vec2(kBuffIconSize, kBuffIconSize);
        auto& slot = root.AddComponent<HeroBuffSlotUI>();
        slot.BuffImage =
            &shellui::Picture(root, "BuffImage", shellui::Centre(0.0f, 0.0f, kBuffIconSize, kBuffIconSize),
                              shellui::colour::kPicture);
        engine::Text& turns =
            shellui::Label(root, "TurnText", shellui::BottomRight(0.0f, -2.0f, kBuffIconSize, 14.0f), 11,
                           engine::TextAnchor::LowerRight);
        turns.outline = true;
        slot.TurnText = &turns;
    });
}
