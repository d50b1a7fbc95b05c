#include "scenes/battle/HeroOverheadRecipe.h"

#include <algorithm>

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
#include "heroes/OverheadScreenSize.h"
#include "heroes/OverheadTeamColour.h"
#include "heroes/HeroBuffUI.h"
#include "heroes/UISliderBar.h"
#include "scenes/ShellWidgets.h"
#include "scenes/battle/BuffIconRecipe.h"

namespace {

using engine::TextAnchor;
using shellui::BottomLeft;

constexpr float kRim = 3.0f;  // the dark frame around bars and badge
constexpr float kBarWidth = 200.0f;
// The smallest text (the SP value and the buff turns) and the height of what always shows.
constexpr int kSmallestText = 28;
constexpr float kRowY = 88.0f;  // the buff row and the counter, over the bars
constexpr float kShownHeight = kRowY + kBuffIconSize + 2.0f;

const engine::Vec4 kFrame{0.02f, 0.02f, 0.03f, 0.92f};
const engine::Vec4 kHpTrack{0.16f, 0.07f, 0.07f, 0.95f};
const engine::Vec4 kSpTrack{0.05f, 0.08f, 0.15f, 0.95f};
const engine::Vec4 kSpFill{0.22f, 0.58f, 1.0f, 1.0f};
const engine::Vec4 kShine{1.0f, 1.0f, 1.0f, 0.16f};
const engine::Vec4 kBadgeFace{0.08f, 0.09f, 0.12f, 0.96f};
const engine::Vec4 kCounter{1.0f, 0.74f, 0.22f, 1.0f};
const engine::Vec4 kInk{0.0f, 0.0f, 0.0f, 0.9f};
const engine::Vec4 kBubble{0.97f, 0.97f, 0.92f, 0.95f};
const engine::Vec4 kBubbleText{0.1f, 0.1f, 0.12f, 1.0f};

// With raycastTarget off, the pointer passes through to the frame beneath; a layer that caught it
// would cover nearly the entire bar.
engine::Image& Fill(engine::GameObject& parent, const char* name, const engine::RectOffset& inset,
                    const engine::Vec4& tint) {
    auto& image = shellui::Stretched(parent, name, inset).AddComponent<engine::Image>();
    image.color = tint;
    image.raycastTarget = false;
    return image;
}

engine::Text& Outlined(engine::Text& text) {
    text.outline = true;
    text.outlineColor = kInk;
    return text;
}

// A value bar: a dark frame that takes the pointer, the track, a horizontal fill with a
// light band along its top, and the value written over it in outlined white.
UISliderBar& Bar(engine::GameObject& parent, const char* name, const shellui::Box& box,
                 const engine::Vec4& track, const engine::Vec4& fill, int font_size) {
    engine::GameObject& root = shellui::Element(parent, name, box);
    shellui::Backdrop(root, kFrame);
    auto& bar = root.AddComponent<UISliderBar>();
    const engine::RectOffset inner{kRim, kRim, kRim, kRim};
    Fill(root, "Track", inner, track);
    engine::Image& image = Fill(root, "Fill", inner, fill);
    image.type = engine::ImageType::Filled;
    image.fillMethod = engine::FillMethod::Horizontal;
    bar.SliderBar = &image;
    const float band = (box.size.y - 2.0f * kRim) * 0.55f;
    Fill(root, "Shine", {kRim, kRim, kRim, kRim + band}, kShine);
    auto& text = shellui::Stretched(root, "Text", {4.0f, 4.0f, 0.0f, 0.0f}).AddComponent<engine::Text>();
    text.fontSize = font_size;
    text.alignment = TextAnchor::MiddleCenter;
    // Four-digit hit points shrink a little rather than overflow, never below the SP text.
    text.bestFit = true;
    text.minFontSize = std::min(font_size, kSmallestText);
    text.color = shellui::colour::kText;
    text.raycastTarget = false;
    bar.SliderText = &Outlined(text);
    return bar;
}

}  // namespace

HeroWorldUI& BuildHeroOverheadDisplay(engine::GameObject& hero, float height) {
    engine::Scene& scene = hero.scene();
    engine::Scene::BuildScope scope(scene);

    // The anchor over the head keeps the display's size on screen in a readable band; the
    // display itself keeps the local scale that SetScale gives it.
    engine::GameObject& anchor = scene.CreateGameObject("HeroUIAnchor", &hero);
    anchor.transform().SetLocalPosition({0.0f, height, 0.0f});
    auto& band = anchor.AddComponent<OverheadScreenSize>();
    band.smallestText = static_cast<float>(kSmallestText);
    band.shownHeight = kShownHeight;
    engine::GameObject& root = scene.CreateGameObject("HeroUI", &anchor);
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.sizeDelta = kOverheadCanvasSize;
    rect.pivot = {0.5f, 0.0f};
    root.AddComponent<engine::Canvas>().renderMode = engine::CanvasRenderMode::WorldSpace;
    auto& ui = root.AddComponent<HeroWorldUI>();
    ui.SetScale(0);
    band.display = &ui;
    root.AddComponent<FaceMainCamera>();
    root.AddComponent<HeroUISelectPrint>();
    auto& colours = root.AddComponent<OverheadTeamColour>();

    // The order badge at the left, the HP bar and under it the SP bar beside it.
    engine::GameObject& badge = shellui::Element(root, "OrderBadge", BottomLeft(0.0f, 14.0f, 54.0f, 54.0f));
    colours.BadgeRim = &shellui::Backdrop(badge, OverheadTeamColour::kOwnRim);
    colours.BadgeRim->raycastTarget = false;
    Fill(badge, "Face", {kRim, kRim, kRim, kRim}, kBadgeFace);
    engine::Text& number = shellui::Label(root, "NumberText", BottomLeft(0.0f, 14.0f, 54.0f, 54.0f), 38,
                                          TextAnchor::MiddleCenter);
    ui.NumberText = &Outlined(number);
    ui.Hpbar = &Bar(root, "HpBar", BottomLeft(58.0f, 38.0f, kBarWidth, 46.0f), kHpTrack,
                    OverheadTeamColour::kOwnHp, 32);
    colours.HpFill = ui.Hpbar->SliderBar;
    ui.Spbar =
        &Bar(root, "SpBar", BottomLeft(58.0f, 0.0f, kBarWidth, 34.0f), kSpTrack, kSpFill, kSmallestText);

    // Above the bars: the buff icons from the left, the counter label at the right end.
    engine::GameObject& row =
        shellui::Element(root, "BuffRow", BottomLeft(0.0f, kRowY, 160.0f, kBuffIconSize));
    auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = 4.0f;
    layout.childAlignment = TextAnchor::MiddleLeft;
    layout.fitChildrenAcross = false;
    auto& buffs = row.AddComponent<HeroBuffUI>();
    buffs.BuffSlotListPar = &row;
    buffs.BuffSlotTemplate = MakeBuffIconTemplate();
    ui.BuffUI = &buffs;

    engine::Text& counter = shellui::Label(root, "AtkTypeText", BottomLeft(164.0f, kRowY, 94.0f, 46.0f), 32,
                                           TextAnchor::MiddleRight, kCounter);
    ui.AtkTypeText = &Outlined(counter);

    // Speech bubble, shown by messages.
    engine::GameObject& bubble =
        shellui::Element(root, "TalkBubble", BottomLeft(9.0f, 138.0f, 240.0f, 90.0f));
    shellui::Backdrop(bubble, kBubble).raycastTarget = false;
    auto& talk = bubble.AddComponent<BattleActorTalk>();
    talk.TalkText = &shellui::Label(bubble, "TalkText", shellui::Centre(0.0f, 0.0f, 224.0f, 80.0f), 30,
                                    TextAnchor::MiddleCenter, kBubbleText);
    ui.talkMsg = &talk;
    bubble.SetActive(false);
    return ui;
}
