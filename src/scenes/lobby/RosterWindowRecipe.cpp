/*
 * Builds the window in which the player places heroes on nine floors, with the picker list beside
 * the board. Floor cells and picker entries both use HeroSelectSlot but call different methods on
 * a click: OnClick for a floor, HeroSelectOnClick for an entry. The HeroSelectWiindow on the
 * window holds the nine slots, the picker, the parent of its entries and their prefab. The picker
 * starts empty and hidden.
 */
#include "scenes/lobby/RosterWindowRecipe.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "scenes/ShellWidgets.h"
#include "shell/ButtonEffect.h"
#include "shell/HeroSelectSlot.h"
#include "shell/HeroSelectWiindow.h"

namespace {
constexpr int kTitleMsg = 1;
constexpr int kHintMsg = 6;
constexpr float kSlot = 168.0f;
constexpr float kGap = 14.0f;
// Three cells and two gaps: 3 × 168 + 2 × 14 = 532. From the margin of 48 the board reaches 580.
constexpr float kBoard = 3.0f * kSlot + 2.0f * kGap;
constexpr float kMargin = 48.0f;
constexpr float kEntryHeight = 32.0f;
}  // namespace

engine::PrefabRef MakeHeroPickerEntry() {
    return engine::MakePrefab("HeroPickerEntry", [](engine::GameObject& root) {
        using namespace shellui;
        auto& rect = root.AddComponent<engine::RectTransform>();
        // The width matches the picker: 540 less the inset of 10 at each side.
        rect.sizeDelta = {520.0f, kEntryHeight};
        RowBackdrop(root, colour::kSlot);
        engine::Button& button = RowButton(root);
        root.AddComponent<ButtonEffect>().soundtype = SOUNDNAME::ZZSELECTH;
        auto& slot = root.AddComponent<HeroSelectSlot>();
        slot.HeroImage = &Picture(root, "HeroImage", MiddleLeft(6.0f, 0.0f, 28.0f, 28.0f), colour::kPicture);
        slot.HeroText = &Label(root, "HeroText", MiddleLeft(44.0f, 0.0f, 460.0f, kEntryHeight), 18,
                               engine::TextAnchor::MiddleLeft);
        // The listener belongs to the same entry as the slot, so each copy of the prefab calls its
        // own slot.
        engine::Ref<HeroSelectSlot> self(&slot);
        button.onClick.AddListener([self] {
            if (self) self->HeroSelectOnClick();
        });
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
    // Starts 12 right of the board, at 592, and ends at 600. The picker's left edge is at 1200 -
    // 24 - 540 = 636, so the line stays clear of it.
    Picture(panel, "FrontLine", BottomLeft(kMargin + kBoard + 12.0f, kMargin, 8.0f, kBoard), colour::kGold);
    // The loop below writes by index, so the array must have its nine places first.
    roster.SlotArray.resize(9);
    for (int floor = 0; floor < 9; ++floor) {
        const int column = floor / 3;
        const int row = floor % 3;
        // Columns are mirrored so that the front column is the rightmost, next to the gold line;
        // rows count upwards from the bottom. A step is 182, so floor 0 is at (364, 0), floor 5
        // (column 1, row 2) at (182, 364) and floor 8 at (0, 364).
        const Box box = BottomLeft(static_cast<float>(2 - column) * (kSlot + kGap),
                                   static_cast<float>(row) * (kSlot + kGap), kSlot, kSlot);
        engine::GameObject& cell = Element(board, "Floor" + std::to_string(floor), box);
        RowBackdrop(cell, colour::kSlot);
        engine::Button& button = RowButton(cell);
        cell.AddComponent<ButtonEffect>();
        auto& slot = cell.AddComponent<HeroSelectSlot>();
        // Tells the slot which floor it is; it equals the slot's index in SlotArray and floors.
        slot.m_HeroSlotNum = floor;
        slot.HeroImage =
            &Picture(cell, "HeroImage", TopCentre(0.0f, 14.0f, 104.0f, 104.0f), colour::kPicture);
        slot.HeroText = &Label(cell, "HeroText", BottomCentre(0.0f, 8.0f, kSlot - 6.0f, 34.0f), 14,
                               engine::TextAnchor::MiddleCenter);
        engine::Ref<HeroSelectSlot> self(&slot);
        button.onClick.AddListener([self] {
            if (self) self->OnClick();
        });
        roster.SlotArray[static_cast<size_t>(floor)] = &slot;
        built.floors[static_cast<size_t>(floor)] = &slot;
    }

    engine::GameObject& picker =
        Panel(panel, "HeroPicker", BottomRight(24.0f, 24.0f, 540.0f, 600.0f), colour::kPanel);
    engine::GameObject& entries = Stretched(picker, "Entries", {10.0f, 10.0f, 10.0f, 10.0f});
    auto& layout = entries.AddComponent<engine::VerticalLayoutGroup>();
    // With entries 32 high, 17 of them take 17 × 32 + 16 × 2 = 576 of the 580 inside the picker.
    layout.spacing = 2.0f;
    // The inner object, not the picker itself, is the parent for entries: it carries the layout
    // and the inset.
    roster.HeroSelectParTrans = &entries;
    roster.HeroSlotPrefab = MakeHeroPickerEntry();
    roster.HeroSelectWindow = &picker;
    built.picker = &picker;
    // Switched off separately from the window, so showing the window does not bring up the picker
    // with it.
    picker.SetActive(false);
    window.SetActive(false);
    return built;
}
