/*
 * Builds the end-of-match screen as a tree of UI objects and hands its parts to GameResultWindow
 * through pointers. BuildGameResultWindow lays out the cover and the panel, then calls Column once
 * per team, RankBar for the progress strip and MakeResultHeroBoxTemplate for the prefab kept in
 * HeroBoxTemplate. The columns start without boxes: what the window receives is their containers
 * and the prefab. Two callbacks lead back out: the button calls OnGotoLobby on the window, and
 * changeScene passes a scene name to the SceneLoader.
 */
#include "scenes/battle/ResultWindowRecipe.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "hud/ItemInvenSlot.h"
#include "net/GameResultWindow.h"
#include "net/RankExpPrint.h"
#include "net/ResultIDBox.h"
#include "scenes/ShellWidgets.h"
#include "scenes/battle/SelectHeroInfoRecipe.h"
#include "shell/SceneLoader.h"

namespace {

using engine::TextAnchor;
using shellui::BottomCentre;
using shellui::BottomLeft;
using shellui::TopCentre;
using shellui::TopLeft;

constexpr float kPanelWidth = 1120.0f;
constexpr float kPanelHeight = 660.0f;
// Two columns of 540 in a panel of 1120 leave 40 units, which kSide below shares out as three
// equal gaps.
constexpr float kColumnWidth = 540.0f;
constexpr float kBoxHeight = 64.0f;
constexpr float kBoxGap = 4.0f;
constexpr int kItemSlots = 4;
// Three figures of 116 start at 62, 178 and 294 and end at 410, just before the item slots at 414.
// Widening them means moving everything to their right.
constexpr float kFigureWidth = 116.0f;

constexpr int kDamageMsg = 174;
constexpr int kHitMsg = 175;
constexpr int kHealMsg = 176;
constexpr int kItemMsg = 177;
constexpr int kMeMsg = 178;
constexpr int kEnemyMsg = 179;
constexpr int kContinueMsg = 163;

const engine::Vec4 kCover{0.0f, 0.0f, 0.0f, 0.6f};
const engine::Vec4 kBox{0.12f, 0.13f, 0.17f, 1.0f};
const engine::Vec4 kRed{0.78f, 0.24f, 0.22f, 1.0f};
const engine::Vec4 kBlue{0.25f, 0.45f, 0.85f, 1.0f};
const engine::Vec4 kTrack{0.05f, 0.05f, 0.07f, 1.0f};

// One number of a hero box: its label over it.
engine::Text& Figure(engine::GameObject& box, const char* name, float x, int msg) {
    // The caption covers 4 to 22 from the top and the number 24 to 56, so the pair fits the box
    // height of 64.
    shellui::MessageLabel(box, std::string(name) + "Label", TopLeft(x, 4.0f, kFigureWidth, 18.0f), msg, 12,
                          TextAnchor::MiddleCenter)
        .color = shellui::colour::kHudDim;
    return shellui::Label(box, name, TopLeft(x, 24.0f, kFigureWidth, 32.0f), 22, TextAnchor::MiddleCenter);
}

// A column of hero boxes under a coloured header; returns the container of the boxes.
engine::GameObject& Column(engine::GameObject& panel, const char* name, float x, int header_msg,
                           const engine::Vec4& tint) {
    // The header is a child of the panel and not of the box container, so the layout group does
    // not stack it as a row.
    engine::GameObject& header =
        shellui::Element(panel, std::string(name) + "Header", TopLeft(x, 88.0f, kColumnWidth, 30.0f));
    shellui::Backdrop(header, tint).raycastTarget = false;
    shellui::MessageLabel(header, "Caption", shellui::Centre(0.0f, 0.0f, kColumnWidth - 16.0f, 30.0f),
                          header_msg, 18, TextAnchor::MiddleCenter);
    // Room for five boxes: 5 * 64 + 4 * 4 = 336, so the column runs from 124 to 460 down the
    // panel. The rank bar starts at 660 - 80 - 88 = 492.
    engine::GameObject& boxes =
        shellui::Element(panel, name, TopLeft(x, 124.0f, kColumnWidth, 5 * kBoxHeight + 4 * kBoxGap));
    // The group stacks the boxes parented here later, so a box needs no position of its own.
    auto& layout = boxes.AddComponent<engine::VerticalLayoutGroup>();
    layout.spacing = kBoxGap;
    layout.childAlignment = TextAnchor::UpperCenter;
    return boxes;
}

// From left to right within 1040 units: rank text 20 to 150, emblem 156 to 228, slider 250 to 810,
// points 830 to 1020.
RankExpPrint& RankBar(engine::GameObject& panel) {
    engine::GameObject& root =
        shellui::Element(panel, "RankExpPrint", BottomCentre(0.0f, 80.0f, 1040.0f, 88.0f));
    shellui::Backdrop(root, kBox).raycastTarget = false;
    auto& bar = root.AddComponent<RankExpPrint>();
    bar.RankText = &shellui::Label(root, "RankText", BottomLeft(20.0f, 24.0f, 130.0f, 40.0f), 24,
                                   TextAnchor::MiddleLeft);
    bar.RankImage = &shellui::Picture(root, "RankImage", BottomLeft(156.0f, 8.0f, 72.0f, 72.0f),
                                      shellui::colour::kPicture);

    engine::GameObject& track = shellui::Element(root, "ExpSlider", BottomLeft(250.0f, 48.0f, 560.0f, 24.0f));
    shellui::Backdrop(track, kTrack).raycastTarget = false;
    auto& slider = track.AddComponent<engine::Slider>();
    slider.interactable = false;  // a read-out, not a control
    // The fill is set 2 units inside the track, which leaves a dark rim around it; the slider
    // reaches it through fillRect.
    auto& fill = shellui::Stretched(track, "Fill", {2.0f, 2.0f, 2.0f, 2.0f});
    shellui::Backdrop(fill, shellui::colour::kGold).raycastTarget = false;
    slider.fillRect = fill.GetComponent<engine::RectTransform>();
    bar.ExpSlider = &slider;

    bar.ExpText = &shellui::Label(root, "ExpText", BottomLeft(250.0f, 8.0f, 560.0f, 34.0f), 20,
                                  TextAnchor::MiddleCenter);
    bar.AddRankText = &shellui::Label(root, "AddRankText", BottomLeft(830.0f, 24.0f, 190.0f, 40.0f), 28,
                                      TextAnchor::MiddleCenter, RankExpPrint::kEvenColour);
    return bar;
}

}  // namespace

engine::PrefabRef MakeResultHeroBoxTemplate() {
    return engine::MakePrefab("ResultIDBox", [](engine::GameObject& root) {
        auto& rect = root.AddComponent<engine::RectTransform>();
        // Must agree with the room Column reserves: five boxes of this height and their gaps take
        // up its 336 units exactly.
        rect.sizeDelta = {kColumnWidth, kBoxHeight};
        shellui::Backdrop(root, kBox).raycastTarget = false;
        auto& box = root.AddComponent<ResultIDBox>();
        shellui::Picture(root, "PortraitFrame", BottomLeft(4.0f, 4.0f, 56.0f, 56.0f),
                         shellui::colour::kHudFrame);
        // Built after the frame so that it is drawn over it; 52 units inside 56 leave a rim of 2.
        box.HeroImage = &shellui::Picture(root, "HeroImage", BottomLeft(6.0f, 6.0f, 52.0f, 52.0f),
                                          shellui::colour::kPicture);
        box.DamageText = &Figure(root, "DamageText", 62.0f, kDamageMsg);
        box.HitText = &Figure(root, "HitText", 178.0f, kHitMsg);
        box.HealText = &Figure(root, "HealText", 294.0f, kHealMsg);
        shellui::MessageLabel(root, "ItemLabel", TopLeft(414.0f, 4.0f, 122.0f, 18.0f), kItemMsg, 12,
                              TextAnchor::MiddleCenter)
            .color = shellui::colour::kHudDim;
        box.EmptyImage = shellui::PictureOr(root.engine(), "UI/EmptySlot", shellui::colour::kHudSlot);
        // Slots of 28 at a step of 31 start at 414, 445, 476 and 507, and the last one ends at 535
        // of 540.
        for (int k = 0; k < kItemSlots; ++k)
            box.ItemImage.emplace_back(&BuildItemInvenSlot(
                root, "ItemSlot" + std::to_string(k), BottomLeft(414.0f + 31.0f * k, 6.0f, 28.0f, 28.0f)));
    });
}

GameResultWindow& BuildGameResultWindow(engine::GameObject& canvas) {
    engine::Scene::BuildScope scope(canvas.scene());
    engine::GameObject& root = shellui::Stretched(canvas, "GameResultWindow");
    auto& window = root.AddComponent<GameResultWindow>();
    // The result tells the caller whether a load was handed over: false means there was no
    // SceneLoader to take it.
    window.changeScene = [](const std::string& scene) {
        if (!SceneLoader::current) return false;
        SceneLoader::current->OnPlay(scene);
        return true;
    };

    // The component sits on root, which stays active, while this child is what gets hidden. Hiding
    // root instead would deactivate the component along with the picture.
    engine::GameObject& shown = shellui::Stretched(root, "ResultWindow");
    shellui::Backdrop(shown, kCover);  // takes the pointer: the battle behind is closed
    window.ResultWindow = &shown;

    engine::GameObject& panel =
        shellui::Element(shown, "Panel", shellui::Centre(0.0f, 0.0f, kPanelWidth, kPanelHeight));
    shellui::Backdrop(panel, shellui::colour::kHudPanel);
    window.WinloseText = &shellui::Label(panel, "WinloseText", TopCentre(0.0f, 14.0f, 600.0f, 64.0f), 46,
                                         TextAnchor::MiddleCenter, shellui::colour::kGold);
    window.WinloseText->outline = true;

    // (1120 - 1080) / 3 = 13.33, so the left column starts at 13.33 and the right one at 26.67 +
    // 540 = 566.67, ending 13.33 before the panel's edge.
    constexpr float kSide = (kPanelWidth - 2 * kColumnWidth) / 3.0f;
    window.RedHeroParant = &Column(panel, "RedHeroParant", kSide, kMeMsg, kRed);
    window.BlueHeroParant = &Column(panel, "BlueHeroParant", 2 * kSide + kColumnWidth, kEnemyMsg, kBlue);
    window.HeroBoxTemplate = MakeResultHeroBoxTemplate();

    RankBar(panel);

    engine::Button& back = shellui::CaptionButton(
        panel, "GotoLobby", BottomCentre(0.0f, 16.0f, 240.0f, 50.0f), kContinueMsg, {}, 22);
    // The Ref is tested at click time, so a click after the window is gone does nothing.
    back.onClick.AddListener([ref = engine::Ref<GameResultWindow>(&window)] {
        if (ref) ref->OnGotoLobby();
    });

    shown.SetActive(false);
    return window;
}
