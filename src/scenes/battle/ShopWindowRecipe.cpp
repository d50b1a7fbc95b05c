/*
 * Builds the shop window and the prefab of one offer. BuildShopWindow works out how much taller
 * the window must be for touch, places five instances of the prefab by hand and stores their
 * ShopItemSlot components in ShopItem, left to right. Clicks leave in two directions: an offer
 * calls its own slot's OnClick, while the refresh button goes to the current MainBattleManager.
 * Closing merely deactivates the window, so the same objects are there when it is shown again.
 */
#include "scenes/battle/ShopWindowRecipe.h"

#include <algorithm>
#include <string>

#include "battle/MainBattleManager.h"
#include "battle/ShopItem.h"
#include "battle/ShopItemSlot.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/ShellWidgets.h"

namespace {
constexpr int kSlots = 5;
constexpr float kSlotGap = 10.0f;
constexpr float kWidth = 720.0f;
constexpr float kHeight = 330.0f;
// The offers' centres above the window's, and the buttons below them.
constexpr float kOffersY = 5.0f;
// Height of the offers' lower edge above the window's bottom before any lift: 165 + 5 - 115 = 55.
constexpr float kOffersBottom = kHeight / 2.0f + kOffersY - kShopSlotHeight / 2.0f;
constexpr float kButtonBottom = 12.0f;
constexpr float kButtonHeight = 32.0f;
constexpr int kTitleMessage = 160;
constexpr int kRefreshMessage = 161;
constexpr int kCloseMessage = 164;
}  // namespace

engine::PrefabRef MakeShopSlotTemplate() {
    return engine::MakePrefab("ShopItemSlot", [](engine::GameObject& root) {
        using engine::TextAnchor;
        auto& rect = root.AddComponent<engine::RectTransform>();
        rect.sizeDelta = engine::Vec2(kShopSlotWidth, kShopSlotHeight);
        shellui::Backdrop(root, shellui::colour::kHudSlot);
        auto& button = root.AddComponent<engine::Button>();
        auto& slot = root.AddComponent<ShopItemSlot>();
        // The frame comes before the icon so that the icon is drawn over it, with a rim of 2
        // units: 68 around 64.
        shellui::Picture(root, "IconFrame", shellui::TopCentre(0.0f, 10.0f, 68.0f, 68.0f),
                         shellui::colour::kHudFrame);
        slot.ItemSprite = &shellui::Picture(root, "ItemSprite", shellui::TopCentre(0.0f, 12.0f, 64.0f, 64.0f),
                                            shellui::colour::kPicture);
        slot.ItemName =
            &shellui::Label(root, "ItemName", shellui::TopCentre(0.0f, 84.0f, kShopSlotWidth - 8.0f, 22.0f),
                            13, TextAnchor::MiddleCenter);
        // The text runs from 108 to 192 from the top and the price starts at 230 - 32 = 198, so a
        // taller text would run into the price.
        slot.ItemContents = &shellui::Label(root, "ItemContents",
                                            shellui::TopCentre(0.0f, 108.0f, kShopSlotWidth - 12.0f, 84.0f),
                                            11, TextAnchor::UpperLeft, shellui::colour::kHudDim);
        shellui::Picture(root, "Coin", shellui::BottomCentre(-18.0f, 12.0f, 16.0f, 16.0f),
                         shellui::colour::kGold);
        slot.ItemPrice = &shellui::Label(root, "ItemPrice", shellui::BottomCentre(12.0f, 8.0f, 40.0f, 24.0f),
                                         16, TextAnchor::MiddleLeft, shellui::colour::kGold);
        // The slot is held through a Ref and tested at each click, so a slot that is gone is not
        // called.
        button.onClick.AddListener([self = engine::Ref<ShopItemSlot>(&slot)] {
            if (self) self->OnClick();
        });
    });
}

ShopItem& BuildShopWindow(engine::GameObject& canvas) {
    engine::Scene::BuildScope scope(canvas.scene());
    // On a touch screen the window grows down until a finger's width about the centre of
    // its buttons stays clear of the offers above them.
    const float lift =
        std::max(0.0f, kButtonBottom + kButtonHeight / 2.0f + shellui::FingerUnits(canvas.engine()) / 2.0f -
                           kOffersBottom + 1.0f);
    // Lowering the centre by half the lift keeps the top edge in place. With 80 finger units the
    // lift is 28 + 40 - 55 + 1 = 14: the height becomes 344, the centre 33, and the top stays at
    // 33 + 172 = 205, as it is at 40 + 165 without a lift. Up to 52 finger units the lift is 0.
    engine::GameObject& root = shellui::Element(
        canvas, "ShopWindow", shellui::Centre(0.0f, 40.0f - lift / 2.0f, kWidth, kHeight + lift));
    shellui::HudPanelBackdrop(root);
    auto& shop = root.AddComponent<ShopItem>();
    shellui::MessageLabel(root, "Title", shellui::TopCentre(0.0f, 8.0f, kWidth - 40.0f, 28.0f), kTitleMessage,
                          18, engine::TextAnchor::MiddleCenter);

    // Fixed places: a bought offer leaves a gap instead of moving the others.
    const engine::PrefabRef slot_template = MakeShopSlotTemplate();
    // Centres the row on x = 0: the step is 138, so the offers sit at -276, -138, 0, 138 and 276
    // and reach 340 of the 360 units on either side.
    const float first_x = -(kSlots - 1) * (kShopSlotWidth + kSlotGap) / 2.0f;
    for (int k = 0; k < kSlots; ++k) {
        engine::GameObject& placed = canvas.scene().Instantiate(*slot_template, &root);
        placed.SetName("ShopItemSlot" + std::to_string(k));
        auto* rect = placed.GetComponent<engine::RectTransform>();
        // Adding half the lift cancels the lowered window centre, so the offers keep their place
        // on the screen while the buttons move down.
        rect->anchoredPosition = engine::Vec2(first_x + static_cast<float>(k) * (kShopSlotWidth + kSlotGap),
                                              kOffersY + lift / 2.0f);
        shop.ItemSlot.emplace_back(placed.GetComponent<ShopItemSlot>());
    }

    // The price in the caption is plain text: the click passes no amount, so the two have to be
    // kept in step by hand.
    engine::Button& refresh = shellui::CaptionButton(
        root, "RefreshBtn", shellui::BottomLeft(20.0f, kButtonBottom, 160.0f, kButtonHeight), kRefreshMessage,
        " (1G)");
    refresh.onClick.AddListener([] {
        if (MainBattleManager::current) MainBattleManager::current->OnShopListRefresh();
    });
    engine::Button& close = shellui::CaptionButton(
        root, "CloseBtn", shellui::BottomRight(20.0f, kButtonBottom, 120.0f, kButtonHeight), kCloseMessage,
        {});
    close.onClick.AddListener([window = engine::Ref<engine::GameObject>(&root)] {
        if (window) window->SetActive(false);
    });
    // Hidden once the offers and buttons are in place and stored in ShopItem.
    root.SetActive(false);
    return shop;
}
