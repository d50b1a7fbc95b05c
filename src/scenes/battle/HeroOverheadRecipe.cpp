#include "scenes/battle/HeroOverheadRecipe.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "heroes/BattleActorTalk.h"
#include "heroes/FaceMainCamera.h"
#include "heroes/HeroUISelectPrint.h"
#include "heroes/HeroWorldUI.h"
#include "hud/HeroBuffUI.h"
#include "hud/UISliderBar.h"
#include "scenes/ShellWidgets.h"
#include "scenes/battle/BuffIconRecipe.h"

namespace {

using engine::TextAnchor;
using shellui::BottomLeft;

constexpr engine::Vec2 kCanvasSize{300.0f, 280.0f};
// The shared buff icons are made for the screen; the row scales them to the display.
constexpr float kBuffRowScale = 1.75f;

const engine::Vec4 kBarBack{0.05f, 0.05f, 0.07f, 0.85f};
const engine::Vec4 kHpFill{0.86f, 0.22f, 0.2f, 1.0f};
const engine::Vec4 kSpFill{0.25f, 0.6f, 1.0f, 1.0f};
const engine::Vec4 kCounter{1.0f, 0.62f, 0.18f, 1.0f};
const engine::Vec4 kBubble{0.97f, 0.97f, 0.92f, 0.95f};
const engine::Vec4 kBubbleText{0.1f, 0.1f, 0.12f, 1.0f};

// A value bar: a dark track that takes the pointer, a horizontal fill and the text over it.
UISliderBar& Bar(engine::GameObject& parent, const char* name, const shellui::Box& box,
                 const engine::Vec4& fill, int font_size) {
    engine::GameObject& root = shellui::Element(parent, name, box);
    shellui::Backdrop(root, kBarBack);
    auto& bar = root.AddComponent<UISliderBar>();
    auto& image = shellui::Stretched(root, "Fill", {3.0f, 3.0f, 3.0f, 3.0f}).AddComponent<engine::Image>();
    image.color = fill;
    image.raycastTarget = false;
    image.type = engine::ImageType::Filled;
    image.fillMethod = engine::FillMethod::Horizontal;
    bar.SliderBar = &image;
    auto& text = shellui::Stretched(root, "Text").AddComponent<engine::Text>();
    text.fontSize = font_size;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = shellui::colour::kText;
    text.outline = true;
    text.raycastTarget = false;
    bar.SliderText = &text;
    return bar;
}

}  // namespace

HeroWorldUI& BuildHeroOverheadDisplay(engine::GameObject& hero, float height) {
    engine::Scene& scene = hero.scene();
    engine::Scene::BuildScope scope(scene);

    engine::GameObject& root = scene.CreateGameObject("HeroUI", &hero);
    root.transform().SetLocalPosition({0.0f, height, 0.0f});
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.sizeDelta = kCanvasSize;
    rect.pivot = {0.5f, 0.0f};
    root.AddComponent<engine::Canvas>().renderMode = engine::CanvasRenderMode::WorldSpace;
    auto& ui = root.AddComponent<HeroWorldUI>();
    ui.SetScale(0);
    root.AddComponent<FaceMainCamera>();
    root.AddComponent<HeroUISelectPrint>();

    // Order number, then the two bars beside it.
    engine::Text& number = shellui::Label(root, "NumberText", BottomLeft(0.0f, 4.0f, 60.0f, 80.0f), 56,
                                          TextAnchor::MiddleCenter);
    number.outline = true;
    ui.NumberText = &number;
    ui.Hpbar = &Bar(root, "HpBar", BottomLeft(64.0f, 40.0f, 232.0f, 44.0f), kHpFill, 32);
    ui.Spbar = &Bar(root, "SpBar", BottomLeft(64.0f, 4.0f, 232.0f, 32.0f), kSpFill, 26);

    // Buff icons, rebuilt from the buff list.
    engine::GameObject& row =
        shellui::Element(root, "BuffRow", BottomLeft(64.0f, 90.0f, 232.0f / kBuffRowScale, kBuffIconSize));
    row.transform().SetLocalScale({kBuffRowScale, kBuffRowScale, 1.0f});
    auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = 2.0f;
    layout.childAlignment = TextAnchor::MiddleLeft;
    layout.fitChildrenAcross = false;
    auto& buffs = row.AddComponent<HeroBuffUI>();
    buffs.BuffSlotListPar = &row;
    buffs.BuffSlotTemplate = MakeBuffIconTemplate();
    ui.BuffUI = &buffs;

    engine::Text& counter = shellui::Label(root, "AtkTypeText", BottomLeft(0.0f, 136.0f, 300.0f, 44.0f), 34,
                                           TextAnchor::MiddleCenter, kCounter);
    counter.outline = true;
    ui.AtkTypeText = &counter;

    // Speech bubble, shown by messages.
    engine::GameObject& bubble =
        shellui::Element(root, "TalkBubble", BottomLeft(20.0f, 186.0f, 260.0f, 90.0f));
    shellui::Backdrop(bubble, kBubble).raycastTarget = false;
    auto& talk = bubble.AddComponent<BattleActorTalk>();
    talk.TalkText = &shellui::Label(bubble, "TalkText", shellui::Centre(0.0f, 0.0f, 244.0f, 80.0f), 30,
                                    TextAnchor::MiddleCenter, kBubbleText);
    ui.talkMsg = &talk;
    bubble.SetActive(false);
    return ui;
}
