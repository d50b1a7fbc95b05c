/*
 * Builds the roster window: a board of nine floor tiles on the left, a hero picker beside it and a
 * card with a hero's details on the right. A click on a floor tile goes to
 * HeroSelectSlot::OnClick, a click on a picker entry to HeroSelectOnClick. The builder creates no
 * picker entries itself but gives HeroSelectWiindow a prefab, a parent and, for the touch grid, a
 * placing function. FingerUnits decides between list and grid once, while the window is built.
 * Picker and window are switched off at the end, when everything is wired.
 */
#include "scenes/lobby/RosterWindowRecipe.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "hud/HeroBattleTypeUI.h"
#include "hud/UsingSkillicon.h"
#include "scenes/ShellWidgets.h"
#include "scenes/battle/ToolTipRecipe.h"
#include "shell/ButtonEffect.h"
#include "shell/HeroInfoCard.h"
#include "shell/HeroSelectSlot.h"
#include "shell/HeroSelectWiindow.h"
#include "shell/RosterHover.h"

namespace {
constexpr int kTitleMsg = 1;
constexpr int kHintMsg = 6;
constexpr float kSlot = 168.0f;
constexpr float kGap = 14.0f;
// Three tiles and two gaps make 3 * 168 + 2 * 14 = 532 units. With the margin of 48 the board ends
// at x 580, the front line covers 592 to 600 and the list picker starts at 612, so a larger tile
// needs room made for it there.
constexpr float kBoard = 3.0f * kSlot + 2.0f * kGap;
constexpr float kMargin = 48.0f;
constexpr float kEntryHeight = 32.0f;
constexpr float kEntryWidth = 236.0f;
constexpr float kCardWidth = 300.0f;
constexpr float kColumnTop = 84.0f;
constexpr float kColumnHeight = 592.0f;
constexpr float kSkillRow = 46.0f;
// On a touch screen the picker is a grid of cells a finger can tap, laid over the board
// (which is not used while a hero is being picked) and beside the card.
constexpr int kGridColumns = 6;
// Six columns by three rows give 18 cells, enough for the seventeen hero kinds.
constexpr int kGridRows = 3;
constexpr float kGridTop = 108.0f;
// The panel's width less its two side margins, the card and the gap before the card: 840 units.
// The 1200 repeats the panel width in BuildRosterWindow and has to change with it.
constexpr float kGridWidth = 1200.0f - 24.0f - kCardWidth - 12.0f - 24.0f;
// Reaches from the grid's top to the card's lower edge: 84 + 592 - 108 = 568 units.
constexpr float kGridHeight = kColumnTop + kColumnHeight - kGridTop;
// Has to equal the inset of 8 that BuildRosterWindow gives Entries: the grid's box includes this
// padding, while the cells are placed inside Entries without it.
constexpr float kGridPad = 8.0f;
constexpr float kGridGap = 4.0f;

// An attack or armour class: its icon and name.
HeroBattleTypeUI& TypeLabel(engine::GameObject& card, const std::string& name, const shellui::Box& box) {
    using namespace shellui;
    engine::GameObject& root = Element(card, name, box);
    auto& label = root.AddComponent<HeroBattleTypeUI>();
    label.TypeImage = &Picture(root, "TypeImage", MiddleLeft(0.0f, 0.0f, 26.0f, 26.0f), colour::kPicture);
    // The name starts 6 units after the 26-unit icon and takes the rest of the box, so a box 130
    // wide leaves it 98.
    label.TypeName = &Label(root, "TypeName", MiddleLeft(32.0f, 0.0f, box.size.x - 32.0f, box.size.y), 15,
                            engine::TextAnchor::MiddleLeft);
    return label;
}

// The card beside the picker (see HeroInfoCard), 300 units wide.
HeroInfoCard& BuildHeroCard(engine::GameObject& window, engine::GameObject& panel) {
    using namespace shellui;
    engine::GameObject& card =
        Panel(panel, "HeroCard", TopRight(24.0f, kColumnTop, kCardWidth, kColumnHeight), colour::kSlot);
    card.GetComponent<engine::Image>()->raycastTarget = false;
    // The component sits on the window, while the pictures and texts it fills belong to the card
    // panel.
    auto& info = window.AddComponent<HeroInfoCard>();
    info.Portrait = &Picture(card, "Portrait", TopCentre(0.0f, 12.0f, 96.0f, 96.0f), colour::kPicture);
    info.NameText = &Label(card, "Name", TopCentre(0.0f, 112.0f, 280.0f, 30.0f), 20,
                           engine::TextAnchor::MiddleCenter, colour::kGold);
    info.AttackType = &TypeLabel(card, "AttackType", TopLeft(20.0f, 146.0f, 130.0f, 28.0f));
    info.DefenceType = &TypeLabel(card, "DefenceType", TopLeft(150.0f, 146.0f, 130.0f, 28.0f));
    info.StatNames = &Label(card, "StatNames", TopLeft(20.0f, 180.0f, 180.0f, 96.0f), 16,
                            engine::TextAnchor::UpperLeft, colour::kDim);
    info.StatValues =
        &Label(card, "StatValues", TopRight(20.0f, 180.0f, 70.0f, 96.0f), 16, engine::TextAnchor::UpperRight);
    engine::Text& skills = Label(card, "SkillsHeader", TopLeft(20.0f, 282.0f, 260.0f, 26.0f), 17,
                                 engine::TextAnchor::MiddleLeft, colour::kGold);
    OwnCaption(skills, ShellCaption::RosterSkills);
    for (size_t i = 0; i < info.Skills.size(); ++i) {
        // Rows are 42 units high at a pitch of 46. Four of them end at 312 + 3 * 46 + 42 = 492,
        // above the footer, which starts at 504; a fifth would run into it.
        const float y = 312.0f + static_cast<float>(i) * kSkillRow;
        engine::GameObject& row =
            Element(card, "Skill" + std::to_string(i), TopLeft(14.0f, y, 272.0f, 42.0f));
        // The row takes the pointer, so its tooltip opens over the whole row.
        Backdrop(row, engine::Vec4(0.0f, 0.0f, 0.0f, 0.001f));
        auto& skill = row.AddComponent<UsingSkillicon>();
        skill.SkillIcon = &Picture(row, "SkillIcon", MiddleLeft(4.0f, 0.0f, 40.0f, 40.0f), colour::kPicture);
        skill.SkillText = &Label(row, "SkillText", MiddleLeft(54.0f, 0.0f, 212.0f, 40.0f), 16,
                                 engine::TextAnchor::MiddleLeft);
        info.Skills[i] = &skill;
    }
    info.Footer = &Label(card, "Footer", BottomCentre(0.0f, 10.0f, 276.0f, 78.0f), 15,
                         engine::TextAnchor::MiddleCenter, engine::Vec4(1.0f, 0.72f, 0.62f, 1.0f));
    return info;
}

// What every picker entry is: a tile that picks its hero kind when clicked and shows the
// kind's card while pointed at. The caller adds the picture and the name.
HeroSelectSlot& PickerEntry(engine::GameObject& root, engine::Vec2 size) {
    using namespace shellui;
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.sizeDelta = size;
    RowBackdrop(root, colour::kSlot);
    engine::Button& button = RowButton(root);
    root.AddComponent<ButtonEffect>().soundtype = SOUNDNAME::ZZSELECTH;
    // The slot number is left alone here, unlike on the board, where each tile is given its floor.
    auto& slot = root.AddComponent<HeroSelectSlot>();
    root.AddComponent<RosterHover>().slot = &slot;
    engine::Ref<HeroSelectSlot> self(&slot);
    button.onClick.AddListener([self] {
        if (self) self->HeroSelectOnClick();
    });
    return slot;
}

// A picker cell for a touch screen: the hero's picture over its name.
engine::PrefabRef MakeHeroPickerCell(engine::Vec2 size) {
    // The size is captured by value, so the prefab's builder does not depend on the caller's
    // variable still existing.
    return engine::MakePrefab("HeroPickerEntry", [size](engine::GameObject& root) {
        using namespace shellui;
        HeroSelectSlot& slot = PickerEntry(root, size);
        // The 60 units are the 10 above the picture, the 44 of the name and the 6 below it. A cell
        // of 134 by 181 gives min(110, 121) = 110, so the width decides and the picture stays
        // square.
        const float picture = std::min(size.x - 24.0f, size.y - 60.0f);
        slot.HeroImage =
            &Picture(root, "HeroImage", TopCentre(0.0f, 10.0f, picture, picture), colour::kPicture);
        slot.HeroText = &Label(root, "HeroText", BottomCentre(0.0f, 6.0f, size.x - 8.0f, 44.0f), 14,
                               engine::TextAnchor::MiddleCenter);
    });
}

// Anchors and pivot share the box's corner, so the offset runs from the parent's corner to the
// same corner of the rectangle, and a change of size grows away from that corner.
void PlaceAt(engine::RectTransform& rect, const shellui::Box& box) {
    rect.SetAnchors(box.corner, box.corner);
    rect.pivot = box.corner;
    rect.anchoredPosition = box.offset;
    rect.sizeDelta = box.size;
}

// Lays the picker out as the touch grid, with cells at least a finger wide and tall.
void UseTouchGrid(HeroSelectWiindow& roster, engine::GameObject& picker, float finger) {
    using namespace shellui;
    auto* rect = picker.GetComponent<engine::RectTransform>();
    // Divides the space left after padding and gaps: (840 - 16 - 20) / 6 = 134 wide and (568 - 16
    // - 8) / 3, about 181, high. A larger finger size replaces either value.
    const engine::Vec2 cell(
        std::max(finger, (kGridWidth - 2.0f * kGridPad - (kGridColumns - 1) * kGridGap) / kGridColumns),
        std::max(finger, (kGridHeight - 2.0f * kGridPad - (kGridRows - 1) * kGridGap) / kGridRows));
    // Computed back from the cell instead of using the grid constants, so the box grows with cells
    // that were raised to finger size. With unchanged cells it is 840 by 568 again.
    const Box box =
        TopLeft(24.0f, kGridTop, 2.0f * kGridPad + kGridColumns * cell.x + (kGridColumns - 1) * kGridGap,
                2.0f * kGridPad + kGridRows * cell.y + (kGridRows - 1) * kGridGap);
    PlaceAt(*rect, box);
    roster.HeroSlotPrefab = MakeHeroPickerCell(cell);
    // Fills the grid row by row, with n counted from 0. Entry 8 falls in column 8 % 6 = 2 and row
    // 8 / 6 = 1, so with cells 134 wide it starts at x 2 * 138 = 276.
    roster.PlaceEntry = [cell](engine::GameObject& entry, int n) {
        if (auto* place = entry.GetComponent<engine::RectTransform>())
            PlaceAt(*place,
                    TopLeft(static_cast<float>(n % kGridColumns) * (cell.x + kGridGap),
                            static_cast<float>(n / kGridColumns) * (cell.y + kGridGap), cell.x, cell.y));
    };
}
}  // namespace

engine::PrefabRef MakeHeroPickerEntry() {
    return engine::MakePrefab("HeroPickerEntry", [](engine::GameObject& root) {
        using namespace shellui;
        HeroSelectSlot& slot = PickerEntry(root, {kEntryWidth, kEntryHeight});
        slot.HeroImage = &Picture(root, "HeroImage", MiddleLeft(6.0f, 0.0f, 28.0f, 28.0f), colour::kPicture);
        // The name starts 6 units after the picture and ends 8 units before the entry's right
        // edge.
        slot.HeroText = &Label(root, "HeroText", MiddleLeft(40.0f, 0.0f, kEntryWidth - 48.0f, kEntryHeight),
                               16, engine::TextAnchor::MiddleLeft);
    });
}

RosterWindow BuildRosterWindow(engine::GameObject& canvas) {
    using namespace shellui;
    engine::Scene& scene = canvas.scene();
    engine::Scene::BuildScope scope(scene);
    RosterWindow built;
    engine::GameObject& panel = ModalWindow(canvas, "RosterWindow", Centre(0.0f, 0.0f, 1200.0f, 700.0f));
    engine::GameObject& window = *panel.parent();
    built.window = &window;
    auto& roster = window.AddComponent<HeroSelectWiindow>();
    built.roster = &roster;

    WindowTitle(panel, TopLeft(32.0f, 24.0f, 560.0f, 44.0f), kTitleMsg, engine::TextAnchor::MiddleLeft);
    MessageLabel(panel, "Hint", TopLeft(32.0f, 72.0f, 560.0f, 30.0f), kHintMsg, 20,
                 engine::TextAnchor::MiddleLeft, {}, colour::kDim);
    built.close = &CloseButton(panel, window);

    // Floor i stands in column i / 3 (0 is the front) and row i % 3, as on the battle board.
    engine::GameObject& board = Element(panel, "Board", BottomLeft(kMargin, kMargin, kBoard, kBoard));
    Picture(panel, "FrontLine", BottomLeft(kMargin + kBoard + 12.0f, kMargin, 8.0f, kBoard), colour::kGold);
    // Sized before the loop, which writes the slots by index.
    roster.SlotArray.resize(9);
    for (int floor = 0; floor < 9; ++floor) {
        const int column = floor / 3;
        const int row = floor % 3;
        // Column 0 gets the largest x, which puts the front on the right, and row 0 lies at the
        // bottom. Floor 5 is column 1, row 2, so it stands at x 182 and y 364.
        const Box box = BottomLeft(static_cast<float>(2 - column) * (kSlot + kGap),
                                   static_cast<float>(row) * (kSlot + kGap), kSlot, kSlot);
        engine::GameObject& cell = Element(board, "Floor" + std::to_string(floor), box);
        RowBackdrop(cell, colour::kSlot);
        engine::Button& button = RowButton(cell);
        cell.AddComponent<ButtonEffect>();
        auto& slot = cell.AddComponent<HeroSelectSlot>();
        slot.m_HeroSlotNum = floor;
        slot.HeroImage =
            &Picture(cell, "HeroImage", TopCentre(0.0f, 14.0f, 104.0f, 104.0f), colour::kPicture);
        slot.HeroText = &Label(cell, "HeroText", BottomCentre(0.0f, 8.0f, kSlot - 6.0f, 34.0f), 14,
                               engine::TextAnchor::MiddleCenter);
        engine::Ref<HeroSelectSlot> self(&slot);
        button.onClick.AddListener([self] {
            if (self) self->OnClick();
        });
        auto& hover = cell.AddComponent<RosterHover>();
        hover.slot = &slot;
        // Marks a board tile; the hover of a picker entry keeps the default.
        hover.floor = true;
        roster.SlotArray[static_cast<size_t>(floor)] = &slot;
        built.floors[static_cast<size_t>(floor)] = &slot;
    }

    // Right of the board: the picker (or, while it is closed, what to do), then the card.
    const Box picker_box =
        TopRight(24.0f + kCardWidth + 12.0f, kColumnTop, kEntryWidth + 16.0f, kColumnHeight);
    // Shares the list picker's box, so the hint fills the same place while no hero is being
    // picked. The touch grid moves only the picker, and this panel stays where it is.
    engine::GameObject& placeholder = Panel(panel, "PickerPlaceholder", picker_box, colour::kSlot);
    placeholder.GetComponent<engine::Image>()->raycastTarget = false;
    engine::Text& placeholder_text =
        Label(placeholder, "Text", Centre(0.0f, 0.0f, kEntryWidth - 8.0f, 160.0f), 18,
              engine::TextAnchor::MiddleCenter, colour::kDim);
    OwnCaption(placeholder_text, ShellCaption::RosterPickFloor);
    engine::GameObject& picker = Panel(panel, "HeroPicker", picker_box, colour::kPanel);
    // In the list layout this leaves 592 - 16 = 576 units of height, exactly seventeen entries of
    // 32 with sixteen gaps of 2.
    engine::GameObject& entries = Stretched(picker, "Entries", {8.0f, 8.0f, 8.0f, 8.0f});
    roster.HeroSelectParTrans = &entries;
    roster.HeroSelectWindow = &picker;
    // A finger size above zero selects the touch grid, where PlaceEntry positions the cells. Only
    // the list gets a layout group, as the group would compete with PlaceEntry over the positions.
    if (const float finger = FingerUnits(canvas.engine()); finger > 0.0f) {
        UseTouchGrid(roster, picker, finger);
    } else {
        auto& layout = entries.AddComponent<engine::VerticalLayoutGroup>();
        layout.spacing = 2.0f;
        roster.HeroSlotPrefab = MakeHeroPickerEntry();
    }
    built.picker = &picker;
    built.placeholder = &placeholder;
    built.card = &BuildHeroCard(window, panel);
    // BuildHeroCard knows neither of these two objects, so they are handed to the card here.
    built.card->Picker = &picker;
    built.card->PickerPlaceholder = &placeholder;
    built.tooltip = &BuildToolTip(panel);
    picker.SetActive(false);
    window.SetActive(false);
    return built;
}
