/*
 * Builds the opening banner: two mirrored sides with a name and an emblem each, and a fixed "VS"
 * between them. Both sides come from one routine, which fills the two-element arrays of the
 * BattleStarttingUI component. That component sits on a full-size root and holds the visible part,
 * a child, in StartingObj, so the child can be toggled separately.
 */
#include "scenes/battle/StartingBannerRecipe.h"

#include <array>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/BattleStarttingUI.h"
#include "scenes/ShellWidgets.h"

namespace {

constexpr float kWidth = 720.0f;
constexpr float kHeight = 220.0f;
// At 200 each 280-wide name spans 60 to 340 from the middle, so it meets the 120-wide "VS" box
// without overlap and stays inside the half width of 360.
constexpr float kSideX = 200.0f;
const engine::Vec4 kFaint{1.0f, 1.0f, 1.0f, 0.22f};

// One side: the faint emblem, the emblem, the name's shadow and the name.
void BuildSide(engine::GameObject& banner, const std::string& side, float x,
               std::array<engine::Ref<engine::Text>, 2>& texts,
               std::array<engine::Ref<engine::Image>, 2>& images) {
    using engine::TextAnchor;
    // Index 1 is the back copy and index 0 the front one, for emblems and names alike; each back
    // copy is created first so that it draws behind.
    images[1] =
        &shellui::Picture(banner, side + "ImageBack", shellui::Centre(x, 12.0f, 190.0f, 190.0f), kFaint);
    images[0] = &shellui::Picture(banner, side + "Image", shellui::Centre(x, 24.0f, 110.0f, 110.0f),
                                  shellui::colour::kPicture);
    texts[1] = &shellui::Label(banner, side + "TextShadow", shellui::Centre(x + 2.0f, -74.0f, 280.0f, 40.0f),
                               24, TextAnchor::MiddleCenter, shellui::colour::kShadow);
    texts[0] = &shellui::Label(banner, side + "Text", shellui::Centre(x, -72.0f, 280.0f, 40.0f), 24,
                               TextAnchor::MiddleCenter);
}

}  // namespace

BattleStarttingUI& BuildStartingBanner(engine::GameObject& canvas) {
    engine::Scene::BuildScope scope(canvas.scene());
    engine::GameObject& root = shellui::Stretched(canvas, "BattleStarttingUI");
    auto& banner = root.AddComponent<BattleStarttingUI>();
    engine::GameObject& content =
        shellui::Element(root, "StartingObj", shellui::Centre(0.0f, 40.0f, kWidth, kHeight));
    // The backdrop does not take the pointer, so it does not block what lies behind the banner.
    shellui::HudPanelBackdrop(content).raycastTarget = false;
    BuildSide(content, "My", -kSideX, banner.MyText, banner.MyImage);
    BuildSide(content, "Enemy", kSideX, banner.EnemyText, banner.EnemyImage);
    shellui::Label(content, "Versus", shellui::Centre(0.0f, 0.0f, 120.0f, 60.0f), 40,
                   engine::TextAnchor::MiddleCenter, shellui::colour::kGold)
        .text = "VS";
    banner.StartingObj = &content;
    return banner;
}
