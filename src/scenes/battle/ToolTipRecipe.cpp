#include "scenes/battle/ToolTipRecipe.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/ToolTipManager.h"
#include "scenes/battle/HudWidgets.h"

namespace {
constexpr float kWidth = 300.0f;
constexpr float kHeight = 150.0f;
}  // namespace

ToolTipManager& BuildToolTip(engine::GameObject& canvas) {
    using engine::TextAnchor;
    engine::Scene::BuildScope scope(canvas.scene());
    engine::GameObject& root = hudui::Stretched(canvas, "ToolTipManager");
    auto& manager = root.AddComponent<ToolTipManager>();

    engine::GameObject& window =
        hudui::Element(root, "TipWindow", hudui::Centre(0.0f, 0.0f, kWidth, kHeight));
    hudui::Backdrop(window, hudui::colour::kPanel).raycastTarget = false;
    manager.TipWindow = &window;
    manager.TipImage = &hudui::Picture(window, "TipImage", hudui::TopLeft(10.0f, 10.0f, 44.0f, 44.0f),
                                       hudui::colour::kPicture);
    manager.NameText = &hudui::Label(window, "NameText", hudui::TopLeft(62.0f, 8.0f, 228.0f, 24.0f), 15,
                                     TextAnchor::MiddleLeft);
    manager.NameSubText = &hudui::Label(window, "NameSubText", hudui::TopLeft(62.0f, 32.0f, 228.0f, 20.0f),
                                        11, TextAnchor::MiddleLeft, hudui::colour::kDim);
    manager.ContentsText = &hudui::Label(window, "ContentsText", hudui::TopLeft(10.0f, 62.0f, 280.0f, 80.0f),
                                         13, TextAnchor::UpperLeft);
    return manager;
}
