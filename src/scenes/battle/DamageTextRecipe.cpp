#include "scenes/battle/DamageTextRecipe.h"

#include <array>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "heroes/WorldDamageText.h"
#include "scenes/ShellWidgets.h"

namespace {

// Stand-in colours of the seven pictures, by picture number.
const std::array<engine::Vec4, 7> kIconTints = {{
    {1.0f, 0.55f, 0.2f, 1.0f},  // physical
    {0.7f, 0.4f, 1.0f, 1.0f},   // magical
    {0.9f, 0.9f, 0.9f, 1.0f},   // even
    {0.3f, 0.95f, 0.4f, 1.0f},  // heal
    {0.5f, 0.5f, 0.5f, 1.0f},   // unused
    {0.6f, 0.1f, 0.1f, 1.0f},   // damage over time
    {1.0f, 0.9f, 0.2f, 1.0f},   // skill name
}};

}  // namespace

engine::PrefabRef MakeDamageTextTemplate() {
    return engine::MakePrefab("WorldDamageText", [](engine::GameObject& root) {
        auto& rect = root.AddComponent<engine::RectTransform>();
        rect.sizeDelta = {240.0f, 44.0f};
        auto& text = root.AddComponent<WorldDamageText>();
        for (size_t i = 0; i < kIconTints.size(); ++i)
            text.DamageImageArray.push_back(
                shellui::PictureOr(root.engine(), "DamageIcon/" + std::to_string(i), kIconTints[i]));

        engine::Image& icon = shellui::Picture(
            root, "DamageIcon", shellui::BottomLeft(62.0f, 4.0f, 36.0f, 36.0f), shellui::colour::kPicture);
        text.DamageIcon = &icon;
        engine::Text& label = shellui::Label(root, "txt", shellui::BottomLeft(102.0f, 0.0f, 138.0f, 44.0f),
                                             26, engine::TextAnchor::MiddleLeft);
        label.outline = true;
        text.txt = &label;
    });
}
