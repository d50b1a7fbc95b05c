/*
 * Builds the tooltip window under a canvas and hands its parts to a ToolTipManager. The manager
 * sits on a stretched root and the window is a child of it, so the window can be switched off
 * while the manager's object stays active. No text or picture is filled in here; the manager gets
 * pointers to them.
 */
#include "scenes/battle/ToolTipRecipe.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/ToolTipManager.h"
#include "scenes/ShellWidgets.h"

namespace {
// The inner boxes are worked out from this size: the name starts at 62 and is 228 wide, which
// leaves 10 of the 300 at the right.
constexpr float kWidth = 300.0f;
constexpr float kHeight = 150.0f;
}  // namespace

ToolTipManager& BuildToolTip(engine::GameObject& canvas) {
    using engine::TextAnchor;
    engine::Scene::BuildScope scope(canvas.scene());
    engine::GameObject& root = shellui::Stretched(canvas, "ToolTipManager");
    auto& manager = root.AddComponent<ToolTipManager>();

    engine::GameObject& window =
        shellui::Element(root, "TipWindow", shellui::Centre(0.0f, 0.0f, kWidth, kHeight));
    // The backdrop covers the whole window, so as a raycast target it would catch the pointer.
    shellui::HudPanelBackdrop(window).raycastTarget = false;
    manager.TipWindow = &window;
    manager.TipImage = &shellui::Picture(window, "TipImage", shellui::TopLeft(10.0f, 10.0f, 44.0f, 44.0f),
                                         shellui::colour::kPicture);
    manager.NameText = &shellui::Label(window, "NameText", shellui::TopLeft(62.0f, 8.0f, 228.0f, 24.0f), 15,
                                       TextAnchor::MiddleLeft);
    manager.NameSubText =
        &shellui::Label(window, "NameSubText", shellui::TopLeft(62.0f, 32.0f, 228.0f, 20.0f), 11,
                        TextAnchor::MiddleLeft, shellui::colour::kHudDim);
    manager.ContentsText = &shellui::Label(
        window, "ContentsText", shellui::TopLeft(10.0f, 62.0f, 280.0f, 80.0f), 13, TextAnchor::UpperLeft);
    return manager;
}
