/*
 * Builds the hero panel and the item slot that it shares with the result window's hero boxes.
 * BuildSelectHeroInfo places fixed rectangles measured from the panel's bottom left corner and
 * stores pointers to the changeable parts in SelectHeroInfo. An index into StateText,
 * battletypeimage or ItemImage is the order of building here, so reordering a block changes which
 * place a value lands in. Both shop controls end in OpenShop, which goes through the current
 * MainBattleManager.
 */
#include "scenes/battle/SelectHeroInfoRecipe.h"

#include <array>

#include "battle/MainBattleManager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/HeroBattleTypeUI.h"
#include "hud/ItemInvenSlot.h"
#include "hud/SelectHeroInfo.h"

namespace {

using engine::TextAnchor;
using shellui::BottomLeft;

constexpr float kPanelWidth = 398.0f;
constexpr float kPanelHeight = 196.0f;
constexpr float kMargin = 8.0f;

// Message numbers of the stat names, in stat line order.
constexpr std::array<int, 8> kStatNames = {75, 76, 77, 78, 79, 80, 81, 82};

// While there is no current battle controller, the click is dropped.
void OpenShop() {
    if (MainBattleManager::current) MainBattleManager::current->ShopBuyWindowActive();
}

// The width of 104 matches the portrait frame above, so only the height differs between the two
// labels.
HeroBattleTypeUI& BuildTypeLabel(engine::GameObject& parent, const std::string& name, float y) {
    engine::GameObject& root = shellui::Element(parent, name, BottomLeft(10.0f, y, 104.0f, 30.0f));
    auto& label = root.AddComponent<HeroBattleTypeUI>();
    label.TypeImage =
        &shellui::Picture(root, "TypeImage", BottomLeft(0.0f, 2.0f, 26.0f, 26.0f), shellui::colour::kPicture);
    label.TypeName =
        &shellui::Label(root, "TypeName", BottomLeft(30.0f, 0.0f, 74.0f, 30.0f), 13, TextAnchor::MiddleLeft);
    return label;
}

}  // namespace

// The picture is 4 units smaller than the box both ways: a slot of 44 holds 40, one of 28 holds
// 24. The box therefore has to be larger than 4.
ItemInvenSlot& BuildItemInvenSlot(engine::GameObject& parent, const std::string& name,
                                  const shellui::Box& box) {
    engine::GameObject& root = shellui::Element(parent, name, box);
    shellui::CentrePivot(root);
    shellui::Backdrop(root, shellui::colour::kHudSlot);
    auto& slot = root.AddComponent<ItemInvenSlot>();
    const shellui::Box inner = shellui::Centre(0.0f, 0.0f, box.size.x - 4.0f, box.size.y - 4.0f);
    slot.m_ObjImage = &shellui::Picture(root, "ItemImage", inner, shellui::colour::kPicture);
    return slot;
}

SelectHeroInfo& BuildSelectHeroInfo(engine::GameObject& canvas) {
    engine::Scene::BuildScope scope(canvas.scene());
    engine::GameObject& root =
        shellui::Element(canvas, "SelectHeroInfo", BottomLeft(kMargin, kMargin, kPanelWidth, kPanelHeight));
    shellui::HudPanelBackdrop(root);
    auto& panel = root.AddComponent<SelectHeroInfo>();

    // Portrait with its frame, the two class labels under it.
    shellui::Picture(root, "PortraitFrame", BottomLeft(10.0f, 82.0f, 104.0f, 104.0f),
                     shellui::colour::kHudFrame);
    panel.HeroImage = &shellui::Picture(root, "HeroImage", BottomLeft(12.0f, 84.0f, 100.0f, 100.0f),
                                        shellui::colour::kPicture);
    panel.battletypeimage[0] = &BuildTypeLabel(root, "AttackType", 46.0f);
    panel.battletypeimage[1] = &BuildTypeLabel(root, "DeffenceType", 12.0f);

    // Stat lines: physical on the left, magical on the right, four rows from the top.
    for (size_t k = 0; k < kStatNames.size(); ++k) {
        // Even entries go left and odd ones right, two to a row: k = 5 gives x = 258, row 2 and y
        // = 160 - 52 = 108.
        const float x = k % 2 == 0 ? 122.0f : 258.0f;
        const size_t row = k / 2;
        const float y = 160.0f - 26.0f * static_cast<float>(row);
        const std::string line = "Stat" + std::to_string(k);
        shellui::MessageLabel(root, line + "Name", BottomLeft(x, y, 84.0f, 26.0f), kStatNames[k], 11,
                              TextAnchor::MiddleLeft)
            .color = shellui::colour::kHudDim;
        // The value shares k with its name, so StateText[k] has to receive the stat that
        // kStatNames[k] names. Name and value take 84 + 48 units, so the left column ends at 254,
        // before the right one at 258.
        panel.StateText[k] =
            &shellui::Label(root, line, BottomLeft(x + 84.0f, y, 48.0f, 26.0f), 12, TextAnchor::MiddleRight);
    }

    // Equipment.
    for (int k = 0; k < 4; ++k) {
        // The slots start at 122, 172, 222 and 272; the last ends at 316, short of the shop button
        // at 322.
        const float x = 122.0f + 50.0f * static_cast<float>(k);
        panel.ItemImage.emplace_back(
            &BuildItemInvenSlot(root, "ItemSlot" + std::to_string(k), BottomLeft(x, 14.0f, 44.0f, 44.0f)));
    }

    // Gold and the shop controls.
    shellui::Picture(root, "Coin", BottomLeft(326.0f, 58.0f, 16.0f, 16.0f), shellui::colour::kGold);
    panel.PriceText = &shellui::Label(root, "PriceText", BottomLeft(346.0f, 53.0f, 44.0f, 26.0f), 16,
                                      TextAnchor::MiddleLeft, shellui::colour::kGold);
    engine::Button& shop =
        shellui::CaptionButton(root, "BuyBtn", BottomLeft(322.0f, 14.0f, 68.0f, 28.0f), 162, {});
    shop.onClick.AddListener(OpenShop);
    panel.BuyBtn = &shop;
    // A child of the shop button, so it disappears with it. Message -1 stands for no table
    // message, which leaves the literal caption.
    engine::Button& badge = shellui::CaptionButton(
        shop.gameObject(), "BuyBtn2", shellui::Box{{1.0f, 1.0f}, {8.0f, 8.0f}, {20.0f, 20.0f}}, -1, "!", 14);
    // Neither lookup is checked for null, so CaptionButton has to put an Image on the button's own
    // object and a Text on or under it.
    badge.gameObject().GetComponent<engine::Image>()->color = shellui::colour::kGold;
    badge.gameObject().GetComponentInChildren<engine::Text>()->color = shellui::colour::kShadow;
    badge.onClick.AddListener(OpenShop);
    panel.BuyBtn2 = &badge.gameObject();
    panel.EmptyImage = shellui::PictureOr(canvas.engine(), "UI/EmptySlot", shellui::colour::kHudSlot);
    return panel;
}
