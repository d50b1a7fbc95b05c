/*
 * Builds the skill bar as an empty centred row and gives SelectHeroSkillUI the row and a button
 * template, so this code places no skill button itself. A button made from the template carries a
 * UsingSkillicon that holds its picture, text and mark and receives its clicks. The layout group
 * spaces the buttons, so the template sets a size but no position.
 */
#include "scenes/battle/SkillBarRecipe.h"

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hud/SelectHeroSkillUI.h"
#include "hud/UsingSkillicon.h"
#include "scenes/ShellWidgets.h"

namespace {
constexpr int kButtons = 4;
constexpr float kBottomMargin = 10.0f;
constexpr float kIconSize = 68.0f;
}  // namespace

engine::PrefabRef MakeSkillButtonTemplate() {
    return engine::MakePrefab("SkillButton", [](engine::GameObject& root) {
        auto& rect = root.AddComponent<engine::RectTransform>();
        rect.sizeDelta = engine::Vec2(kSkillButtonWidth, kSkillButtonHeight);
        shellui::Backdrop(root, shellui::colour::kHudPanel);
        auto& button = root.AddComponent<engine::Button>();
        auto& icon = root.AddComponent<UsingSkillicon>();

        // The mark is a frame drawn just behind the icon.
        engine::Image& mark = shellui::Picture(
            root, "SkillActiveImage", shellui::TopCentre(0.0f, 4.0f, kIconSize + 8.0f, kIconSize + 8.0f),
            shellui::colour::kMark);
        // The mark starts hidden, and its game object is what the component keeps, so marking a
        // skill is a matter of activating it.
        mark.gameObject().SetActive(false);
        icon.SkillActiveImage = &mark.gameObject();
        // Created after the mark so that it covers the middle: 68 units at 8 from the top inside
        // 76 at 4 leaves a 4-unit rim showing.
        icon.SkillIcon =
            &shellui::Picture(root, "SkillIcon", shellui::TopCentre(0.0f, 8.0f, kIconSize, kIconSize),
                              shellui::colour::kPicture);
        icon.SkillText = &shellui::Label(root, "SkillText",
                                         shellui::BottomCentre(0.0f, 2.0f, kSkillButtonWidth - 4.0f, 24.0f),
                                         11, engine::TextAnchor::MiddleCenter);

        button.onClick.AddListener([self = engine::Ref<UsingSkillicon>(&icon)] {
            if (self) self->OnClick();
        });
    });
}

SelectHeroSkillUI& BuildSkillBar(engine::GameObject& canvas) {
    engine::Scene::BuildScope scope(canvas.scene());
    // Exactly four buttons and the three gaps between them: 4 * 108 + 3 * 8 = 456.
    const float width = kButtons * kSkillButtonWidth + (kButtons - 1) * kSkillButtonGap;
    engine::GameObject& root = shellui::Element(
        canvas, "SelectHeroSkillUI", shellui::BottomCentre(0.0f, kBottomMargin, width, kSkillButtonHeight));
    auto& bar = root.AddComponent<SelectHeroSkillUI>();
    engine::GameObject& row = shellui::Stretched(root, "SkillBtnArrayParant");
    auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = kSkillButtonGap;
    layout.childAlignment = engine::TextAnchor::LowerCenter;
    layout.fitChildrenAcross = false;
    bar.SkillBtnArrayParant = &row;
    bar.ButtonTemplate = MakeSkillButtonTemplate();
    return bar;
}
