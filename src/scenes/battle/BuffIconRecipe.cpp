/*
 * Describes one buff icon as a prefab: a fixed-size root with a backdrop, a picture and a turn
 * count, the last two handed to HeroBuffSlotUI so that it holds them directly.
 */
#include "scenes/battle/BuffIconRecipe.h"

#include "engine/core/game_object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "heroes/HeroBuffSlotUI.h"
#include "scenes/ShellWidgets.h"

namespace {
const engine::Vec4 kFrame{0.02f, 0.02f, 0.03f, 0.85f};
}  // namespace

engine::PrefabRef MakeBuffIconTemplate() {
    return engine::MakePrefab("BuffIcon", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>().sizeDelta = engine::Vec2(kBuffIconSize, kBuffIconSize);
        shellui::Backdrop(root, kFrame).raycastTarget = false;
        auto& slot = root.AddComponent<HeroBuffSlotUI>();
        // Taking 4 off the icon's 44 leaves a 40-unit picture, so 2 units of backdrop show as the
        // frame on each side.
        constexpr float kInner = kBuffIconSize - 4.0f;
        slot.BuffImage = &shellui::Picture(root, "BuffImage", shellui::Centre(0.0f, 0.0f, kInner, kInner),
                                           shellui::colour::kPicture);
        engine::Text& turns =
            shellui::Label(root, "TurnText", shellui::BottomRight(-2.0f, -6.0f, kBuffIconSize, 32.0f), 28,
                           engine::TextAnchor::LowerRight);
        turns.outline = true;
        turns.outlineColor = {0.0f, 0.0f, 0.0f, 0.9f};
        slot.TurnText = &turns;
    });
}
